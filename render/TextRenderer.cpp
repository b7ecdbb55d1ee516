#include "TextRenderer.h"
#include "FontLibrary.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
using Align = Text::Align;

int column(Align a) {
    switch (a) {
    case Align::TopLeft:
    case Align::Left:
    case Align::BottomLeft:
        return 0;
    case Align::Top:
    case Align::Center:
    case Align::Bottom:
        return 1;
    default:
        return 2;
    }
}
int row(Align a) {
    switch (a) {
    case Align::TopLeft:
    case Align::Top:
    case Align::TopRight:
        return 0;
    case Align::Left:
    case Align::Center:
    case Align::Right:
        return 1;
    default:
        return 2;
    }
}

std::unique_ptr<TextLayout> layoutFor(const Text& t, int w, int h, float pxPerUnit) {
    int want = std::max(1, int(std::lround(t.fontSize * pxPerUnit)));
    auto l = std::make_unique<TextLayout>(t.text, want, t.bold, t.wrap, w);
    if (!t.bestFit || l->fits(w, h)) return l;
    int least = std::max(1, int(std::lround(std::min(t.minFontSize, t.fontSize) * pxPerUnit)));
    // The largest size that fits. A text that does not fit is most often a little too
    // large, and every size tried lays its glyphs out afresh: try the sizes just below
    // first, doubling the step, then halve the gap between what fits and what does not.
    int bad = want; // the smallest size known not to fit
    std::unique_ptr<TextLayout> best;
    for (int step = 1; !best && bad > least; step *= 2) {
        int size = std::max(least, want - step);
        auto m = std::make_unique<TextLayout>(t.text, size, t.bold, t.wrap, w);
        if (m->fits(w, h))
            best = std::move(m);
        else
            bad = size;
    }
    // Nothing fits at the smallest size either: draw that, clipped to the rect.
    if (!best) return std::make_unique<TextLayout>(t.text, least, t.bold, t.wrap, w);
    for (int lo = best->px() + 1, hi = bad - 1; lo <= hi;) {
        int mid = (lo + hi) / 2;
        auto m = std::make_unique<TextLayout>(t.text, mid, t.bold, t.wrap, w);
        if (m->fits(w, h)) {
            best = std::move(m);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Copies a rendered run's coverage into the block, keeping the stronger of the two
// where glyphs overlap.
void stampAlpha(SDL_Surface* block, SDL_Surface* glyphs, int ox, int oy) {
    SDL_Surface* g = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!g) return;
    SDL_LockSurface(g);
    SDL_LockSurface(block);
    for (int y = 0; y < g->h; ++y) {
        int by = oy + y;
        if (by < 0 || by >= block->h) continue;
        const uint8_t* s = static_cast<const uint8_t*>(g->pixels) + size_t(y) * g->pitch;
        uint8_t* d = static_cast<uint8_t*>(block->pixels) + size_t(by) * block->pitch;
        for (int x = 0; x < g->w; ++x) {
            int bx = ox + x;
            if (bx < 0 || bx >= block->w) continue;
            uint8_t a = s[x * 4 + 3];
            if (a > d[bx * 4 + 3]) d[bx * 4 + 3] = a;
        }
    }
    SDL_UnlockSurface(block);
    SDL_UnlockSurface(g);
    SDL_FreeSurface(g);
}
} // namespace

int TextRenderer::fittedSize(const Text& t, int w, int h, float pxPerUnit) {
    return layoutFor(t, w, h, pxPerUnit)->px();
}

SDL_Surface* TextRenderer::block(const Text& t, int w, int h, float pxPerUnit) {
    if (t.text.empty() || w <= 0 || h <= 0 || !FontLibrary::shared().usable()) return nullptr;
    std::string key = t.text;
    key += '\x1f';
    key += std::to_string(t.fontSize) + ',' + std::to_string(t.minFontSize) + ',' +
           std::to_string(int(t.alignment)) + ',' + (t.bold ? 'b' : 'r') + (t.wrap ? 'w' : 'n') +
           (t.bestFit ? 'f' : 'x') + ',' + std::to_string(w) + 'x' + std::to_string(h) + '@' +
           std::to_string(pxPerUnit);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.used = generation_;
        return it->second.surface.get();
    }

    auto layout = layoutFor(t, w, h, pxPerUnit);
    SurfacePtr surf = makeRgbaSurface(w, h);
    if (!surf) return nullptr;
    // White everywhere, transparent: the glyphs only set alpha.
    SDL_FillRect(surf.get(), nullptr, SDL_MapRGBA(surf->format, 255, 255, 255, 0));
    FontLibrary& lib = FontLibrary::shared();
    int col = column(t.alignment), rw = row(t.alignment);
    int total = layout->height();
    int y = rw == 0 ? 0 : rw == 1 ? (h - total) / 2 : h - total;
    for (auto& line : layout->lines()) {
        int x = col == 0 ? 0 : col == 1 ? (w - line.width) / 2 : w - line.width;
        for (auto& run : line.runs) {
            TTF_Font* f = lib.font(run.font, layout->px(), t.bold);
            if (!f || run.utf8.empty()) continue;
            SDL_Surface* g =
                TTF_RenderUTF8_Blended(f, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!g) continue;
            // Runs of different fonts share the line's baseline.
            stampAlpha(surf.get(), g, x + run.x, y + layout->ascent() - TTF_FontAscent(f));
            SDL_FreeSurface(g);
        }
        y += layout->lineHeight();
    }
    // Blits read only the inked part.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    SDL_LockSurface(surf.get());
    for (int yy = 0; yy < h; ++yy) {
        const uint8_t* p = static_cast<const uint8_t*>(surf->pixels) + size_t(yy) * surf->pitch;
        for (int xx = 0; xx < w; ++xx)
            if (p[xx * 4 + 3]) {
                minX = std::min(minX, xx);
                maxX = std::max(maxX, xx);
                minY = std::min(minY, yy);
                maxY = std::max(maxY, yy);
            }
    }
    SDL_UnlockSurface(surf.get());
    SDL_Rect ink{0, 0, 0, 0};
    if (maxX >= 0) ink = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    // Blits read only the inked part, so the block keeps no room right of or below it:
    // the space a text leaves in its rect costs no memory.
    if (ink.x + ink.w < w || ink.y + ink.h < h) {
        SurfacePtr fitted = makeRgbaSurface(std::max(1, ink.x + ink.w), std::max(1, ink.y + ink.h));
        if (fitted) {
            SDL_SetSurfaceBlendMode(surf.get(), SDL_BLENDMODE_NONE);
            SDL_Rect all{0, 0, fitted->w, fitted->h};
            SDL_BlitSurface(surf.get(), &all, fitted.get(), nullptr);
            surf = std::move(fitted);
        }
    }
    SDL_SetClipRect(surf.get(), &ink);
    SDL_Surface* raw = surf.get();
    cache_[key] = Entry{std::move(surf), generation_};
    return raw;
}

void TextRenderer::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.used + 1 < generation_)
            it = cache_.erase(it);
        else
            ++it;
    }
    ++generation_;
}
