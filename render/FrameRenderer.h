#pragma once
#include "../engine/image/Texture.h"
#include "SpriteCache.h"
#include "SurfacePtr.h"
#include "TextRenderer.h"
#include <cstdint>
#include <optional>
#include <vector>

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
// drawn in draw order into one RGBA frame of the reference size times the scale. The
// look and place of every widget drawn is kept, so the next frame redraws only the
// rectangles of the widgets that changed, appeared or went (and whatever overlaps
// them), and an unchanged scene draws nothing.
class FrameRenderer {
  public:
    static FrameRenderer& shared();
    // A renderer of one's own (an off-screen shot); the window uses shared().
    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The frame for the scene as it is now; redrawn where something visible changed
    // (all of it when the scale did). nullptr only when the surface cannot be made.
    SDL_Surface* render(float scale);
    // Whether the last render() drew (false: the scene was unchanged).
    bool lastRedrew() const { return redrew_; }
    long redrawCount() const { return redraws_; }
    // The rectangles the last render() redrew, in frame pixels: none when nothing
    // changed, the whole frame for a full redraw.
    const std::vector<SDL_Rect>& lastDirty() const { return dirty_; }
    // The widgets that changed look or place, or appeared, in the last render() (every
    // one drawn, on a full redraw).
    const std::vector<const Graphic*>& lastChanged() const { return changed_; }
    // The next render() draws everything even when nothing changed.
    void invalidate() { full_ = true; }
    // Drops cached text blocks and pictures (fonts stay open).
    void clearCaches();
    Texture toTexture() const;
    // Also copy each new frame into FrameCapture (the headless shot reads it there).
    void setCaptureFrames(bool on) { capture_ = on; }

  private:
    // One thing drawn: a widget (or, with none, the focus ring), what decides its look,
    // and the pixels it may touch.
    struct Drawn {
        Graphic* graphic;
        uint64_t look;
        SDL_Rect box;
        Color tint;
    };
    std::vector<Drawn> survey(float scale) const;
    // The rectangles to redraw between the last frame and this one; false when so much
    // changed (or the order did) that the whole frame is redrawn.
    bool findDirty(const std::vector<Drawn>& now);
    void draw(const std::vector<Drawn>& items, const SDL_Rect* area, float scale);
    void drawGraphic(Graphic* g, float scale, Color tint);
    // The keyboard focus, over everything else.
    void drawFocusRing(float scale);

    SurfacePtr frame_;
    SpriteCache sprites_;
    TextRenderer texts_;
    std::vector<Drawn> drawn_;
    std::vector<SDL_Rect> dirty_;
    std::vector<const Graphic*> changed_;
    float scale_ = 0;
    bool full_ = true;
    int partials_ = 0; // partial redraws since the last full one
    bool redrew_ = false;
    bool capture_ = true;
    long redraws_ = 0;
};
