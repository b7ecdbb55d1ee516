#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include <functional>

// The shade behind the open overflow menu: a tap beside the menu closes it. Not a
// button, so the terminal does not list it among the menu's entries.
class MenuShade : public Component, public PointerHandler {
  public:
    std::function<void()> onTap;
    void onPointerClick(Vec2) override {
        if (onTap) onTap();
    }
};
