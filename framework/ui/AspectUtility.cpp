/*
 * Fits the scene by shrinking its camera's viewport and filling the rest from a second camera.
 * Creation copies the component's settings into static state and fits at once; later frames refit
 * only when the screen size differs from the one last fitted. The size and pointer helpers read
 * the same viewport, so they follow each refit.
 */
#include "framework/ui/AspectUtility.h"
#include "engine/app/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include <algorithm>
#include <cmath>

namespace {
// Cuts off rather than rounds: 1.339 and 1.331 both give 1.33, so ratios that close count as
// equal.
float twoDecimals(float v) {
    return float(int(v * 100)) / 100;
}
RectF viewport() {
    Camera* c = AspectUtility::cam.get();
    return c ? c->rect : RectF{0, 0, 1, 1};
}
} // namespace

void AspectUtility::onCreate() {
    color = colorFons;
    Camera* c = getComponent<Camera>();
    if (!c) c = Camera::main();
    cam = c;
    if (!c) {
        // Straight to the runtime's log, whatever the debug switch says.
        Log::error("No camera available");
        return;
    }
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

void AspectUtility::onUpdate() {
    if (cam.get() && (Screen::width() != fittedW_ || Screen::height() != fittedH_)) SetCamera();
}

void AspectUtility::SetCamera() {
    Camera* c = cam.get();
    if (!c) return;
    fittedW_ = Screen::width();
    fittedH_ = Screen::height();
    float current = float(Screen::width()) / float(Screen::height());
    if (twoDecimals(current) == twoDecimals(wantedAspectRatio)) {
        c->rect = {0, 0, 1, 1};
        if (Camera* bg = backgroundCam.get()) Runtime::instance().destroy(bg->sceneObject());
        backgroundCam = nullptr;
        return;
    }
    if (current > wantedAspectRatio) {
        // Screen too wide: 1920 x 1080 with a wanted 4:3 gives inset 0.25, so x is 0.125 and the
        // width 0.75, that is 1440 pixels starting at 240.
        float inset = 1 - wantedAspectRatio / current;
        c->rect = {inset / 2, 0, 1 - inset, 1};
    } else {
        // Screen too tall: 1000 x 1000 at 4:3 gives inset 0.25, so bars of 125 pixels above and
        // below.
        float inset = 1 - current / wantedAspectRatio;
        c->rect = {0, inset / 2, 1, 1 - inset};
    }
    if (!backgroundCam.get()) {
        SceneObject* o = Runtime::instance().createObject(BACKGROUND_CAM);
        Camera* bg = o->addComponent<Camera>();
        bg->depth = float(INT32_MIN); // drawn first
        bg->clearFlags = Camera::ClearFlags::SolidColor;
        bg->backgroundColor = color;
        // Draws no objects, only its clear colour.
        bg->cullingMask = 0;
        backgroundCam = bg;
    }
}

int AspectUtility::screenHeight() {
    return int(float(Screen::height()) * viewport().h);
}
int AspectUtility::screenWidth() {
    return int(float(Screen::width()) * viewport().w);
}
int AspectUtility::xOffset() {
    return int(viewport().x * float(Screen::width()));
}
int AspectUtility::yOffset() {
    return int(viewport().y * float(Screen::height()));
}
RectF AspectUtility::screenRect() {
    RectF r = viewport();
    float W = float(Screen::width()), H = float(Screen::height());
    return {r.x * W, r.y * H, r.w * W, r.h * H};
}
// Relative to the viewport's corner and not clamped: over the left bar x is negative.
Vec2 AspectUtility::mousePosition() {
    Vec2 m = Input::mousePosition();
    return {m.x - float(xOffset()), m.y - float(yOffset())};
}
// Stays in whole-screen coordinates, unlike mousePosition(); over a bar it is held at the
// viewport's edge.
Vec2 AspectUtility::guiMousePosition() {
    Vec2 m = Input::guiMousePosition();
    RectF r = screenRect();
    return {std::clamp(m.x, r.x, r.x + r.w), std::clamp(m.y, r.y, r.y + r.h)};
}

void AspectUtility::resetForTests() {
    wantedAspectRatio = 1.3333333f;
    cam = nullptr;
    backgroundCam = nullptr;
    color = {};
    fittedW_ = fittedH_ = 0;
}
