#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

// Raises onLongPress once per hold, when the pointer has stayed down on its widget for
// more than durationThreshold seconds of game time. Releasing or leaving ends the hold.
class LongPressEventTrigger : public Component, public PointerHandler {
  public:
    float durationThreshold = 0.5f;
    Event onLongPress;
    bool isPointerDown = false;
    bool longPressTriggered = false;
    float timePressStarted = 0;

    void onUpdate() override;
    void onPointerDown(Vec2) override;
    void onPointerUp(Vec2) override;
    void onPointerExit() override;
};
