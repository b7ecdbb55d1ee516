#pragma once
#include "../core/Component.h"
#include "FocusManager.h"

// Moves and activates the keyboard focus every frame; one on each screen.
class KeyboardFocus : public Component {
  public:
    void onUpdate() override { FocusManager::update(); }
};
