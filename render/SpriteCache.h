#pragma once
#include "../engine/ui/Sprite.h"
#include "SurfacePtr.h"
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

// Decoded sprites at the size they are drawn. SVG files are rasterised at that size
// (sharp at any scale); PNG files and run-time textures are decoded once and scaled.
// Pictures no longer drawn are let go at the end of the next frame. A file that cannot
// be decoded logs one error and draws nothing.
struct Texture;

class SpriteCache {
  public:
    // The sprite at w x h pixels (RGBA). With keepAspect the picture keeps its
    // proportions and may come back smaller in one direction.
    SDL_Surface* simple(const Sprite& s, int w, int h, bool keepAspect);
    // Nine-sliced to w x h: corners keep `border` canvas units (times pxPerUnit),
    // edges and centre stretch.
    SDL_Surface* sliced(const Sprite& s, int w, int h, float pxPerUnit);
    void endFrame();
    void clear();
    // Pictures held: at drawn sizes and at their own.
    size_t cachedPictures() const { return sized_.size() + originals_.size(); }

  private:
    struct Entry {
        SurfacePtr surface; // null: could not be made
        // A run-time texture's entries keep it alive while they are here, so no other
        // texture can come to its address and be taken for it.
        std::shared_ptr<const Texture> texture;
        uint64_t used = 0;
    };
    // The decoded picture at its own size (PNG, texture) or rasterised at w x h (SVG).
    SurfacePtr decode(const Sprite& s, int w, int h, bool& ok);
    // The picture's own size, in its own units.
    bool naturalSize(const Sprite& s, int& w, int& h);
    const std::string* fileBytes(const std::string& path);
    SDL_Surface* remember(const std::string& key, const Sprite& s, SurfacePtr pic);
    void failOnce(const Sprite& s, const std::string& why);

    std::unordered_map<std::string, Entry> sized_;
    // PNG files at their own size, and views of run-time textures' own pixels, while new
    // sizes of them are made.
    std::unordered_map<std::string, Entry> originals_;
    std::unordered_map<std::string, std::string> files_;
    std::set<std::string> reported_;
    uint64_t generation_ = 1;
};
