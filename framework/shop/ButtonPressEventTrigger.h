#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include <string>

// Opens SceneName when a press that began on its widget ends, wherever the pointer is
// by then (a thumb that slides off the shop button still opens the shop). Opening the
// shop notes the scene it came from, so the shop's back returns there.
class ButtonPressEventTrigger : public Component, public PointerHandler {
  public:
    std::string SceneName = "Shop";

    void onPointerUp(Vec2) override;
};
