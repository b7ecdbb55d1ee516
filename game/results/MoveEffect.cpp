/*
 * Moves the object towards desti by at most one step per fixed tick and asks the runtime to remove
 * this component on arrival.
 */
#include "MoveEffect.h"
#include "engine/core/GameClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include <cmath>

void MoveEffect::onFixedStep() {
    SceneObject* obj = sceneObject();
    if (arrived_ || !obj) return;
    Vec2 to = desti - obj->position;
    float dist = std::sqrt(to.x * to.x + to.y * to.y);
    float step = speed * static_cast<float>(GameClock::FIXED_STEP);
    // Landing exactly on the target prevents overshooting, and a zero distance never reaches the
    // division below.
    if (dist <= step || dist == 0.f)
        obj->position = desti;
    else
        obj->position = obj->position + to * (step / dist);
    Vec2 left = desti - obj->position;
    if (left.x * left.x + left.y * left.y < 9.99999944e-11f) {
        arrived_ = true;
        Runtime::instance().destroy(this);
    }
}
