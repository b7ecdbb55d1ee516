/*
 * Counts presses from the time of the first and fires once enough fall inside the delay.
 */
#include "framework/ui/DoubleClick.h"
#include "engine/core/Runtime.h"

void DoubleClick::onPointerDown(Vec2) {
    float now = float(Runtime::instance().clock().time());
    clicked += 1;
    if (clicked == 1) clicktime = now;
    // With the defaults, presses at 3.0 and 3.4 seconds fire, as 0.4 is under 0.5; at 3.0 and 3.7
    // they don't.
    if (clicked >= float(numeberOfClicks) && now - clicktime < clickdelay) {
        clicked = 0;
        clicktime = 0;
        onDoubleClick.invoke("DoubleClick");
        return;
    }
    // The one-second limit is fixed, whatever clickdelay is.
    if (clicked >= float(numeberOfClicks) + 1 || now - clicktime > 1) clicked = 0;
}
