#pragma once
#include "../engine/ui/Color.h"
#include "../engine/ui/UIVertex.h"
#include <SDL.h>
#include <vector>

class FillMask;

// Draws into an RGBA frame surface: plain (optionally rounded) rectangles and
// pictures, tinted, alpha-blended and optionally limited to a fill mask. Rects are in
// frame pixels; everything is clipped to the frame's clip rectangle (SDL_SetClipRect),
// the whole frame unless a partial redraw set one.
class Painter {
  public:
    explicit Painter(SDL_Surface* frame) : frame_(frame) {}

    void fillRect(float x, float y, float w, float h, Color c, float radius = 0,
                  const FillMask* mask = nullptr);
    // The outline of a (rounded) rectangle, `thickness` pixels wide inside its edge.
    void strokeRect(float x, float y, float w, float h, Color c, float radius, float thickness);
    // Draws src (RGBA, already at its drawn size) with its top-left corner at (x, y).
    void drawPicture(SDL_Surface* src, int x, int y, Color tint, const FillMask* mask = nullptr);
    // Draws a triangle stream with its vertex colours blended across each triangle.
    // Vertex positions are mesh units (y up) from the point (left, bottom) in frame pixels.
    void fillTriangles(const std::vector<UIVertex>& stream, float left, float bottom, float scale);

  private:
    SDL_Surface* frame_;
};
