#pragma once
#include "engine/core/Component.h"

// Removes itself `seconds` of game time after its first frame. Only the component goes:
// its object stays.
class Destroy : public Component {
  public:
    float seconds = 0;

    void onStart() override;
    void onUpdate() override {}
    Sequence destroy();
};
