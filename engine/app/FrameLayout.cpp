/*
 * Turns the cameras' fractional viewports into pixel fills, then fits the canvas into one of them
 * at a uniform scale.
 */
#include "engine/app/FrameLayout.h"
#include "engine/app/Camera.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include <cmath>

namespace {
// A viewport in target pixels, y from the top (the viewport counts y from the bottom).
FrameLayout::Fill pixels(const RectF& r, int W, int H) {
    auto clamp01 = [](float v) { return std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f); };
    float x0 = clamp01(r.x), x1 = clamp01(r.x + r.w);
    float y0 = clamp01(r.y), y1 = clamp01(r.y + r.h);
    FrameLayout::Fill f;
    f.x = int(std::lround(x0 * W));
    // The width is the difference of two rounded edges, so neighbouring viewports meet without a
    // gap: halves of 101 pixels become 51 and 50.
    f.w = int(std::lround(x1 * W)) - f.x;
    f.y = int(std::lround((1 - y1) * H));
    f.h = int(std::lround((1 - y0) * H)) - f.y;
    return f;
}
} // namespace

FrameLayout FrameLayout::of(int W, int H) {
    FrameLayout out;
    W = std::max(W, 1);
    H = std::max(H, 1);
    Fill view{0, 0, W, H, DEFAULT_BORDER};
    auto cameras = Camera::allCameras();
    if (cameras.empty()) out.fills.push_back(view);
    for (Camera* c : cameras) {
        Fill f = pixels(c->rect, W, H);
        if (c->clearFlags == Camera::ClearFlags::SolidColor && f.w > 0 && f.h > 0) {
            f.color = c->backgroundColor;
            f.color.a = 1;
            out.fills.push_back(f);
        }
        // Cameras come in depth order, so the last one with a non-zero mask sets the viewport.
        if (c->cullingMask != 0) view = f;
    }
    out.scale = std::min(view.w / Canvas::REFERENCE_WIDTH, view.h / Canvas::REFERENCE_HEIGHT);
    // The negated test also catches NaN. The floor keeps toCanvas() from dividing by zero when the
    // viewport is empty.
    if (!(out.scale > 0.01f)) out.scale = 0.01f;
    out.w = int(std::lround(Canvas::REFERENCE_WIDTH * out.scale));
    out.h = int(std::lround(Canvas::REFERENCE_HEIGHT * out.scale));
    out.x = view.x + (view.w - out.w) / 2;
    out.y = view.y + (view.h - out.h) / 2;
    return out;
}
