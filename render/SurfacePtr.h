#pragma once
#include <SDL.h>
#include <memory>

// Owns an SDL surface; frees it with SDL_FreeSurface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const {
        if (s) SDL_FreeSurface(s);
    }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every surface the renderer composes is RGBA, one byte a channel in that order, the
// byte order of Texture, so frames copy out row by row.
inline SurfacePtr makeRgbaSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}
