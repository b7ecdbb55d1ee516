#pragma once
#include "../engine/ui/Text.h"
#include "SurfacePtr.h"
#include "TextLayout.h"
#include <cstdint>
#include <string>
#include <unordered_map>

// Turns a Text widget into a white block of its rect's size (only alpha varies), laid
// out with its size, weight, alignment and wrapping; best fit shrinks the size until it
// fits. Blocks are cached by everything that shapes them, so a text that did not change
// costs one blit; the colour is applied when blitting.
class TextRenderer {
  public:
    // nullptr for empty text or no usable font. The block stays owned by the cache
    // until the next endFrame() that finds it unused.
    SDL_Surface* block(const Text& t, int w, int h, float pxPerUnit);
    // The pixel size best fit picks for the text in a w x h pixel rect.
    static int fittedSize(const Text& t, int w, int h, float pxPerUnit);
    // Drops blocks not used since the previous call.
    void endFrame();
    void clear() { cache_.clear(); }
    size_t cachedBlocks() const { return cache_.size(); }

  private:
    struct Entry {
        SurfacePtr surface;
        uint64_t used = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    uint64_t generation_ = 1;
};
