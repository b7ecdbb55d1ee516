#include "framework/ui/ScreenShot.h"
#include "engine/app/Application.h"
#include "engine/app/Camera.h"
#include "engine/app/SceneCapture.h"
#include "engine/app/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/image/Texture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "framework/ui/AspectUtility.h"
#include <cstdio>
#include <ctime>

std::string ScreenShot::ScreenShotName(int width, int height) {
    std::tm t = WallClock::localNow();
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d_%H-%M-%S", &t);
    return Application::persistentDataPath() + "/screen_" + std::to_string(width) + "x" +
           std::to_string(height) + "_" + when + ".png";
}

void ScreenShot::onLateUpdate() {
    if (Input::getKeyDown(Key::K)) takeHiResShot = true;
    if (!takeHiResShot) return;
    // One try per request: a failure is said once, not every frame.
    takeHiResShot = false;
    lastFile_.clear();
    if (!getComponent<Camera>()) {
        Log::error("ScreenShot: no camera on " + sceneObject()->path() + "; no screenshot taken");
        return;
    }
    // The cameras are fitted to the shot's own shape while it is drawn: from a landscape
    // window too the portrait scene fills the shot's height, bordered as on such a screen.
    const bool fit = AspectUtility::cam.get() != nullptr;
    const int screenW = Screen::width(), screenH = Screen::height();
    if (fit) {
        Screen::setSize(resWidth, resHeight);
        AspectUtility::SetCamera();
    }
    auto picture = SceneCapture::render(resWidth, resHeight);
    if (fit) {
        Screen::setSize(screenW, screenH);
        AspectUtility::SetCamera();
    }
    if (!picture) {
        Log::error("ScreenShot: the scene could not be rendered at " + std::to_string(resWidth) +
                   " x " + std::to_string(resHeight));
        return;
    }
    // The shot is opaque, as a 24-bit picture is.
    for (size_t i = 3; i < picture->pixels.size(); i += 4)
        picture->pixels[i] = 255;
    std::string name = ScreenShotName(resWidth, resHeight);
    if (!Png::save(*picture, name)) {
        Log::error("ScreenShot: could not write " + name);
        return;
    }
    lastFile_ = name;
    Log::info("Took screenshot to: " + name);
}
