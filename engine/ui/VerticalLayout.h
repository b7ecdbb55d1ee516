#pragma once
#include "../core/Component.h"

// Stacks the active children top to bottom, centred horizontally, before each render.
class VerticalLayout : public Component {
  public:
    float spacing = 16;
    float paddingTop = 0;
    float paddingLeft = 0;
    bool expandWidth = true; // children take the full width less the padding
    void onLateUpdate() override { apply(); }
    void apply();
};
