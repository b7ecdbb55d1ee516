#pragma once
#include "../engine/image/Texture.h"
#include "SpriteCache.h"
#include "SurfacePtr.h"
#include "TextRenderer.h"
#include <cstdint>
#include <optional>

class Graphic;

// Draws the loaded scene's canvases into a 540 x 960 RGBA frame (scaled by `scale`).
std::optional<Texture> renderCurrentFrame(float scale = 1.0f);

class FrameRenderer;
// The scene as its cameras see it in a width x height picture: their background fills,
// then the canvases fitted into the drawing camera's viewport (FrameLayout), drawn at
// that size, not scaled from a smaller frame.
std::optional<Texture> renderScene(int width, int height, FrameRenderer& renderer);
// Gives the engine's SceneCapture this renderer (every front end calls it at start-up).
void installSceneCapture();

// The software renderer of the widget tree. Every active canvas of the runtime is
// drawn in draw order into one RGBA frame of the reference size times the scale. A
// fingerprint of everything drawn is kept, so an unchanged scene is not drawn again.
class FrameRenderer {
  public:
    static FrameRenderer& shared();
    // A renderer of one's own (an off-screen shot); the window uses shared().
    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The frame for the scene as it is now; redrawn only when something visible
    // changed (or the scale did). nullptr only when the surface cannot be made.
    SDL_Surface* render(float scale);
    // Whether the last render() drew (false: the scene was unchanged).
    bool lastRedrew() const { return redrew_; }
    long redrawCount() const { return redraws_; }
    // The next render() draws even when nothing changed.
    void invalidate() { fingerprint_ = 0; }
    // Drops cached text blocks and pictures (fonts stay open).
    void clearCaches();
    Texture toTexture() const;
    // Also copy each new frame into FrameCapture (the window does; benchmarks may not).
    void setCaptureFrames(bool on) { capture_ = on; }

  private:
    uint64_t fingerprintScene(float scale) const;
    void draw(float scale);
    void drawGraphic(Graphic* g, float scale, Color tint);
    // The keyboard focus, over everything else.
    void drawFocusRing(float scale);

    SurfacePtr frame_;
    SpriteCache sprites_;
    TextRenderer texts_;
    uint64_t fingerprint_ = 0;
    bool redrew_ = false;
    bool capture_ = true;
    long redraws_ = 0;
};
