#pragma once
#include "../../engine/core/Vec2.h"
#include "../../engine/ui/Canvas.h"
#include <algorithm>
#include <cmath>

// Where the portrait frame sits in a window of any shape: as large as fits, centred,
// bars around it. Converts window pixels to canvas units for the pointer.
struct Letterbox {
    float scale = 1;
    int x = 0, y = 0, w = 0, h = 0; // the frame's place in the window, in pixels

    static Letterbox fit(int windowW, int windowH) {
        Letterbox b;
        b.scale = std::min(windowW / Canvas::REFERENCE_WIDTH, windowH / Canvas::REFERENCE_HEIGHT);
        if (!(b.scale > 0.05f)) b.scale = 0.05f;
        b.w = int(std::lround(Canvas::REFERENCE_WIDTH * b.scale));
        b.h = int(std::lround(Canvas::REFERENCE_HEIGHT * b.scale));
        b.x = (windowW - b.w) / 2;
        b.y = (windowH - b.h) / 2;
        return b;
    }
    Vec2 toCanvas(float wx, float wy) const { return {(wx - x) / scale, (wy - y) / scale}; }
    Vec2 toWindow(Vec2 c) const { return {x + c.x * scale, y + c.y * scale}; }
};
