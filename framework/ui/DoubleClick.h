#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

// Raises onDoubleClick when its widget is pressed numeberOfClicks times within
// clickdelay seconds of game time. A count that runs past one second, or past one press
// too many, starts over.
class DoubleClick : public Component, public PointerHandler {
  public:
    float clicked = 0;
    float clicktime = 0;
    float clickdelay = 0.5f;
    Event onDoubleClick;
    int numeberOfClicks = 2;

    void onPointerDown(Vec2) override;
};
