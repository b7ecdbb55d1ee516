#pragma once
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include <vector>

// How a frame of the scene is laid out in a target of any size (a window, a
// screenshot): the background fills of the cameras, then the 540 x 960 canvas, as large
// as fits in the drawing camera's viewport and centred there. With no camera the whole
// target is the viewport and the fill is the default border colour. Every front end and
// the screenshot use this one layout, so the pointer and the picture always agree.
struct FrameLayout {
    struct Fill {
        int x = 0, y = 0, w = 0, h = 0; // target pixels, y from the top
        Color color;
    };
    static inline const Color DEFAULT_BORDER = Color::rgb(0x10, 0x16, 0x2A);

    std::vector<Fill> fills;        // in drawing order
    float scale = 1;                // target pixels per canvas unit
    int x = 0, y = 0, w = 0, h = 0; // the canvas's place in the target

    static FrameLayout of(int targetW, int targetH);
    // Target pixels to canvas units and back (for the pointer).
    Vec2 toCanvas(float px, float py) const { return {(px - x) / scale, (py - y) / scale}; }
    Vec2 toTarget(Vec2 c) const { return {x + c.x * scale, y + c.y * scale}; }
};
