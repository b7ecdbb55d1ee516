/*
 * Offsets the object on enable, then brings it back a little on each fixed step once the delay
 * sequence has set the move flag.
 */
#include "framework/ui/Appear.h"
#include "engine/core/GameClock.h"
#include "engine/core/SceneObject.h"
#include <algorithm>

void Appear::onCreate() {
    startPos = sceneObject()->position;
}

void Appear::onEnable() {
    // Measured from startPos, so enabling again in mid-slide doesn't add up offsets.
    sceneObject()->position = startPos + distance;
    startSequence(iMove(delay));
}

Sequence Appear::iMove(float waitTime) {
    co_await waitSeconds(waitTime);
    move = true;
}

void Appear::onFixedStep() {
    if (!move) return;
    sceneObject()->position = smoothDamp(sceneObject()->position, startPos, velocity, smoothTime,
                                         float(GameClock::FIXED_STEP));
}

Vec2 Appear::smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime,
                        float elapsed) {
    // The floor avoids a division by zero when smoothTime is 0.
    float s = std::max(0.0001f, smoothTime);
    float omega = 2 / s;
    float x = omega * elapsed;
    // Approximates exp(-x), the decay over this step.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    Vec2 temp = (velocity + change * omega) * elapsed;
    velocity = (velocity - temp * omega) * e;
    Vec2 output = target + (change + temp) * e;
    // A positive dot product means output lies beyond target as seen from current.
    Vec2 toTarget = target - current, past = output - target;
    if (toTarget.x * past.x + toTarget.y * past.y > 0) { // overshoot
        output = target;
        velocity = {};
    }
    return output;
}
