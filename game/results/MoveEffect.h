#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

// Slides its object in a straight line to the origin of its parent, then removes
// itself; the object stays where it arrived. Used to bring the results cards in.
class MoveEffect : public Component {
  public:
    // Target local position; nothing sets it, so the target is the parent's origin.
    Vec2 desti{0, 0};
    // Canvas units per second.
    float speed = 1000;

    void onFixedStep() override;

  private:
    bool arrived_ = false; // removal waits for the end of the frame
};
