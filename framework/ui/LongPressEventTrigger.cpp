/*
 * Times a hold by polling: the pointer events only set the state, and the update raises the event
 * once the threshold has passed.
 */
#include "framework/ui/LongPressEventTrigger.h"
#include "engine/core/Runtime.h"

void LongPressEventTrigger::onUpdate() {
    float now = float(Runtime::instance().clock().time());
    if (isPointerDown && !longPressTriggered && now - timePressStarted > durationThreshold) {
        longPressTriggered = true;
        onLongPress.invoke("LongPressEventTrigger");
    }
    // Held: the press becomes long without any further input.
    if (isPointerDown && !longPressTriggered) Runtime::instance().requestFrame();
}

void LongPressEventTrigger::onPointerDown(Vec2) {
    timePressStarted = float(Runtime::instance().clock().time());
    isPointerDown = true;
    // Rearms the trigger. This class clears it nowhere else, so one hold can't fire twice.
    longPressTriggered = false;
}

void LongPressEventTrigger::onPointerUp(Vec2) {
    isPointerDown = false;
}

void LongPressEventTrigger::onPointerExit() {
    isPointerDown = false;
}
