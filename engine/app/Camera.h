#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include <vector>

// A view of the scene into the front end's target (the window, a screenshot). Cameras
// draw lowest depth first; each clears its viewport with its background colour, and the
// scene's canvases are fitted into the viewport of the top camera that sees anything.
class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Nothing };
    static constexpr const char* MAIN_TAG = "MainCamera";

    // Viewport in fractions of the target: x from the left, y from the bottom.
    RectF rect{0, 0, 1, 1};
    float depth = 0;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::black();
    // 0 sees nothing: a camera that only paints its background (a border).
    int cullingMask = -1;

    // The first active camera on an object tagged MAIN_TAG, or none.
    static Camera* main();
    // The active cameras in drawing order (depth, then tree order).
    static std::vector<Camera*> allCameras();
};
