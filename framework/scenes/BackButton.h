#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

class Button;

// The back key (Escape, the phone's back key) and an optional on-screen back button:
// back to `scene`, or quit on the main scene.
class BackButton : public Component {
  public:
    bool isQuitOnBack = false;
    std::string scene = "MainScene";
    Ref<Button> ButtonBack;

    void DoBack();
    void onStart() override;
    void onUpdate() override;
};
