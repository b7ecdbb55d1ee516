#pragma once
#include "engine/app/FrameLayout.h"
#include "engine/app/Screen.h"
#include "engine/image/Texture.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

// Renders the scene again, as the cameras see it, into an off-screen picture of any
// size (a high-resolution screenshot, a picture to share). The engine has no renderer of
// its own: the front end installs one at start-up. Pictures are made only when asked
// for, so no copy of every frame is kept around for the rare share.
class SceneCapture {
  public:
    using Renderer = std::function<std::optional<Texture>(int width, int height)>;
    static void install(Renderer r) { renderer_ = std::move(r); }
    static bool available() { return bool(renderer_); }
    // None when no renderer is installed, the size is not positive or rendering failed.
    static std::optional<Texture> render(int width, int height) {
        if (!renderer_ || width <= 0 || height <= 0) return std::nullopt;
        return renderer_(width, height);
    }
    // What the player sees now, at the screen's size.
    static std::optional<Texture> screen() { return render(Screen::width(), Screen::height()); }
    // The game's frame alone, as large as it is on the screen, without the border the
    // cameras paint around it on a screen of another shape.
    static std::optional<Texture> frame() {
        auto shot = screen();
        if (!shot) return std::nullopt;
        FrameLayout box = FrameLayout::of(shot->width, shot->height);
        int x0 = std::clamp(box.x, 0, shot->width), y0 = std::clamp(box.y, 0, shot->height);
        int x1 = std::clamp(box.x + box.w, x0, shot->width);
        int y1 = std::clamp(box.y + box.h, y0, shot->height);
        if (x0 == 0 && y0 == 0 && x1 == shot->width && y1 == shot->height) return shot;
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        Texture out(x1 - x0, y1 - y0);
        for (int y = y0; y < y1; ++y)
            std::memcpy(out.at(0, y - y0), shot->at(x0, y), size_t(out.width) * 4);
        return out;
    }
    static void resetForTests() { renderer_ = nullptr; }

  private:
    static inline Renderer renderer_;
};
