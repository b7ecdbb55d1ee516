#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

// Slides its object in when it is enabled: it jumps `distance` away from where it rests
// and eases back. Only the first motion waits for `delay`; `move` stays on, so each
// later enable starts back at once.
class Appear : public Component {
  public:
    Vec2 distance;
    Vec2 startPos; // the rest position, taken when the object is created
    float delay = 0;
    bool move = false;
    float smoothTime = 0.5f;
    Vec2 velocity;

    void onCreate() override;
    void onEnable() override;
    void onFixedStep() override;
    Sequence iMove(float waitTime);

    // One critically damped step from current towards target over `elapsed` seconds,
    // with no top speed; `velocity` is carried from step to step.
    static Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime,
                           float elapsed);
};
