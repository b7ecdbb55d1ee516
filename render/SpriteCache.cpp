/*
 * Turns a sprite, either a file path or a run-time texture, into an RGBA surface of the size asked
 * for and keeps the result for later frames. A request first looks in the map of finished
 * pictures; on a miss it learns the natural size if it needs it, decodes, scales or slices, and
 * stores the outcome under a key made of source and size. Decoded originals and raw file bytes sit
 * in maps of their own, so a new size needs no second disk read. The returned surfaces stay owned
 * by the cache, so callers must not free them or hold them past the call that drops them. Entries
 * age by a generation number that moves on once per endFrame.
 */
#include "SpriteCache.h"
#include "../engine/image/Texture.h"
#include "../engine/log/Log.h"
#include "SvgSize.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
bool isSvg(const std::string& path) {
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// The prefixes keep texture and file keys apart. Sprites naming the same file share one decoded
// original, whatever their names.
std::string keyOf(const Sprite& s) {
    if (s.texture) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "tex:%p:%dx%d", static_cast<const void*>(s.texture.get()),
                      s.texture->width, s.texture->height);
        return buf;
    }
    return "file:" + s.path;
}

// Takes ownership of s: it is either handed back inside the result or freed after conversion, so
// the caller must not touch it again. Null passes through, which lets a failed load be given
// directly.
SurfacePtr toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SurfacePtr out(s->format->format == SDL_PIXELFORMAT_RGBA32
                       ? s
                       : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    if (out.get() != s) SDL_FreeSurface(s);
    return out;
}

SurfacePtr stretched(SDL_Surface* src, int w, int h) {
    SurfacePtr out = makeRgbaSurface(w, h);
    if (!out) return nullptr;
    if (src->w == w && src->h == h) {
        // Without blending, the alpha values are copied as they are instead of being mixed with
        // the new surface's pixels.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, nullptr, out.get(), nullptr);
    } else if (SDL_SoftStretchLinear(src, nullptr, out.get(), nullptr) != 0) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(src, nullptr, out.get(), nullptr);
    }
    return out;
}
} // namespace

// The pointer stays valid until clear(), since growing the map does not move its elements. A file
// that fails to open is not stored, so a later call tries it again.
const std::string* SpriteCache::fileBytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    std::ifstream f(path, std::ios::binary);
    if (!f) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return &(files_[path] = std::move(bytes));
}

void SpriteCache::failOnce(const Sprite& s, const std::string& why) {
    std::string key = keyOf(s);
    if (!reported_.insert(key).second) return;
    Log::error("Sprite '" + s.name + "' cannot be drawn: " + why);
}

bool SpriteCache::naturalSize(const Sprite& s, int& w, int& h) {
    bool ok = true;
    if (s.texture || !isSvg(s.path)) {
        // Asking for size 0 x 0 makes no scaled picture; the call is made only to fill originals_,
        // where the size is then read.
        SurfacePtr none = decode(s, 0, 0, ok);
        std::string key = keyOf(s);
        auto it = originals_.find(key);
        if (!ok || it == originals_.end() || !it->second.surface) return false;
        w = it->second.surface->w;
        h = it->second.surface->h;
        return true;
    }
    const std::string* bytes = fileBytes(s.path);
    if (!bytes) return false;
    // The size the file states, without drawing it; only a size it does not state
    // plainly is learnt by rasterising at the natural size.
    if (SvgSize::read(*bytes, w, h)) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    SDL_Surface* img = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!img) return false;
    w = img->w;
    h = img->h;
    SDL_FreeSurface(img);
    return true;
}

// A null result with ok true means the original loaded but no scaled picture was made, as when w
// or h is 0. SVGs are rasterised anew on each call and never enter originals_.
SurfacePtr SpriteCache::decode(const Sprite& s, int w, int h, bool& ok) {
    ok = false;
    std::string key = keyOf(s);
    if (!s.texture && isSvg(s.path)) {
        const std::string* bytes = fileBytes(s.path);
        if (!bytes) {
            failOnce(s, "cannot read '" + s.path + "'");
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!img) {
            failOnce(s, "'" + s.path + "' is not a readable SVG (" + IMG_GetError() + ")");
            return nullptr;
        }
        ok = true;
        return toRgba(img);
    }
    auto it = originals_.find(key);
    if (it == originals_.end()) {
        Entry orig;
        if (s.texture) {
            const Texture& t = *s.texture;
            // Four bytes a pixel: a 16 x 16 texture must hold at least 1024 bytes, or the view
            // would read past its end.
            if (t.width > 0 && t.height > 0 && t.pixels.size() >= size_t(t.width) * t.height * 4) {
                // A view of the texture's pixels, not a copy: only read from.
                orig.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<uint8_t*>(t.pixels.data()), t.width, t.height, 32, t.width * 4,
                    SDL_PIXELFORMAT_RGBA32));
                orig.texture = s.texture;
            }
            if (!orig.surface) failOnce(s, "its texture is empty or malformed");
        } else {
            const std::string* bytes = fileBytes(s.path);
            if (!bytes) {
                failOnce(s, "cannot read '" + s.path + "'");
            } else {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
                orig.surface = toRgba(IMG_Load_RW(rw, 1));
                if (!orig.surface)
                    failOnce(s,
                             "'" + s.path + "' is not a readable image (" + IMG_GetError() + ")");
            }
        }
        // A failed original is stored too, with a null surface, so it is not decoded again while
        // the entry lasts.
        it = originals_.emplace(key, std::move(orig)).first;
    }
    it->second.used = generation_;
    if (!it->second.surface) return nullptr;
    ok = true;
    if (w <= 0 || h <= 0) return nullptr;
    return stretched(it->second.surface.get(), w, h);
}

// A null picture is remembered like any other, which spares a broken sprite a new attempt every
// frame.
SDL_Surface* SpriteCache::remember(const std::string& key, const Sprite& s, SurfacePtr pic) {
    SDL_Surface* raw = pic.get();
    sized_[key] = Entry{std::move(pic), s.texture, generation_};
    return raw;
}

SDL_Surface* SpriteCache::simple(const Sprite& s, int w, int h, bool keepAspect) {
    if (w <= 0 || h <= 0 || (s.path.empty() && !s.texture)) return nullptr;
    // The key holds the size asked for, before keepAspect alters w and h, so a repeated request
    // hits without measuring the picture.
    std::string key =
        keyOf(s) + "|s" + std::to_string(w) + "x" + std::to_string(h) + (keepAspect ? "a" : "");
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.used = generation_;
        return it->second.surface.get();
    }
    bool ok = false;
    SurfacePtr pic;
    if (keepAspect) {
        int nw = 0, nh = 0;
        if (naturalSize(s, nw, nh) && nw > 0 && nh > 0) {
            // The smaller ratio makes both sides fit: 200 x 100 into 50 x 50 gives k = 0.25 and a
            // 50 x 25 picture.
            float k = std::min(float(w) / nw, float(h) / nh);
            w = std::max(1, int(std::lround(nw * k)));
            h = std::max(1, int(std::lround(nh * k)));
        }
    }
    pic = decode(s, w, h, ok);
    // SVG rasterising keeps the drawing's proportions; stretch when asked not to.
    if (pic && !keepAspect && (pic->w != w || pic->h != h)) pic = stretched(pic.get(), w, h);
    return remember(key, s, std::move(pic));
}

SDL_Surface* SpriteCache::sliced(const Sprite& s, int w, int h, float pxPerUnit) {
    if (w <= 0 || h <= 0 || (s.path.empty() && !s.texture)) return nullptr;
    std::string key = keyOf(s) + "|9:" + std::to_string(w) + "x" + std::to_string(h) + "@" +
                      std::to_string(pxPerUnit);
    if (auto it = sized_.find(key); it != sized_.end()) {
        it->second.used = generation_;
        return it->second.surface.get();
    }
    int nw = 0, nh = 0;
    if (!naturalSize(s, nw, nh) || nw <= 0 || nh <= 0) {
        bool ok;
        decode(s, 0, 0, ok); // reports the failure once
        return remember(key, s, nullptr);
    }
    // The source at the frame's scale, so its border is `border` units in pixels.
    bool ok = false;
    int sw = std::max(1, int(std::lround(nw * pxPerUnit))),
        sh = std::max(1, int(std::lround(nh * pxPerUnit)));
    SurfacePtr src = decode(s, sw, sh, ok);
    if (!src) return remember(key, s, nullptr);
    int b = int(std::lround(s.border * pxPerUnit));
    // Limiting the border to half of each side stops opposite corners overlapping. With border 10
    // at 1.5 pixels per unit b is 15; a 100 x 20 target cuts db to 10, and the 15-pixel source
    // corners shrink to fit.
    int sb = std::min({b, src->w / 2, src->h / 2});
    int db = std::min({b, w / 2, h / 2});
    SurfacePtr out = makeRgbaSurface(w, h);
    if (!out) return remember(key, s, nullptr);
    SDL_FillRect(out.get(), nullptr, 0);
    // Cut positions along each axis: a 60-pixel source with sb 15 is cut at 0, 15, 45 and 60.
    int sx[4] = {0, sb, src->w - sb, src->w}, sy[4] = {0, sb, src->h - sb, src->h};
    int dx[4] = {0, db, w - db, w}, dy[4] = {0, db, h - db, h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect sr{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_Rect dr{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Bands can be empty: a border of 0 leaves only the centre piece.
            if (sr.w <= 0 || sr.h <= 0 || dr.w <= 0 || dr.h <= 0) continue;
            if (sr.w == dr.w && sr.h == dr.h) {
                SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
                SDL_BlitSurface(src.get(), &sr, out.get(), &dr);
            } else {
                SDL_SoftStretchLinear(src.get(), &sr, out.get(), &dr);
            }
        }
    return remember(key, s, std::move(out));
}

// A picture last used in generation 5 survives the calls made at 5 and 6 and is erased at 7.
void SpriteCache::endFrame() {
    auto dropUnused = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.used + 1 < generation_)
                it = cache.erase(it);
            else
                ++it;
        }
    };
    dropUnused(sized_);
    dropUnused(originals_);
    ++generation_;
}

// Surfaces handed out earlier become invalid here. Files are read afresh afterwards, and failures
// already reported can be logged again.
void SpriteCache::clear() {
    sized_.clear();
    originals_.clear();
    files_.clear();
    reported_.clear();
}
