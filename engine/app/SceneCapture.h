#pragma once
#include "engine/image/Texture.h"
#include <functional>
#include <optional>

// Renders the scene again, as the cameras see it, into an off-screen picture of any
// size (a high-resolution screenshot). The engine has no renderer of its own: the front
// end installs one at start-up.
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
    static void resetForTests() { renderer_ = nullptr; }

  private:
    static inline Renderer renderer_;
};
