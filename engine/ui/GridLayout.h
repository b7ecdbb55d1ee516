#pragma once
#include "../core/Component.h"
#include "../core/Vec2.h"

// Places the active children in rows of `columns` cells, left to right, top to bottom.
class GridLayout : public Component {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{16, 16};
    int columns = 2;
    float paddingTop = 0;
    bool centre = true; // centre the rows in the parent's width
    void onLateUpdate() override { apply(); }
    void apply();
};
