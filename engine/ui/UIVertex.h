#pragma once
#include "engine/core/Vec2.h"
#include <cstdint>

// A colour of four 8-bit channels, as a mesh's vertices carry it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};

// A vertex of a graphic's mesh. Positions are local to the graphic's rect in canvas
// units, x to the right and y up from the rect's bottom edge, as meshes count them.
struct UIVertex {
    Vec2 position;
    Color32 color;
};
