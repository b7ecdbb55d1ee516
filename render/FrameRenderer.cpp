#include "FrameRenderer.h"
#include "../engine/app/FrameLayout.h"
#include "../engine/app/SceneCapture.h"
#include "../engine/core/Runtime.h"
#include "../engine/ui/Button.h"
#include "../engine/ui/Canvas.h"
#include "../engine/ui/FocusManager.h"
#include "../engine/ui/Image.h"
#include "../engine/ui/MeshModifier.h"
#include "../engine/ui/Text.h"
#include "../engine/ui/UiEvents.h"
#include "FillMask.h"
#include "Painter.h"
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {
// FNV-1a over the bytes of everything that decides how a frame looks.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
};

// Tints of the buttons' target graphics, by graphic.
std::unordered_map<const Graphic*, Color> buttonTints() {
    std::unordered_map<const Graphic*, Color> out;
    for (Button* b : Runtime::instance().findObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled()) continue;
        if (Graphic* g = b->targetGraphic.get()) {
            auto it = out.find(g);
            out[g] = it == out.end() ? b->tint() : it->second * b->tint();
        }
    }
    return out;
}

// The graphic's mesh when a modifier on its object reshapes it (a gradient): the quad of
// its rect in the graphic's colour, handed to each active modifier in turn. None when
// nothing modifies it, so it is drawn as before.
std::optional<std::vector<UIVertex>> modifiedMesh(const Graphic* g, Color c) {
    std::vector<MeshModifier*> mods;
    for (auto& comp : g->sceneObject()->components())
        if (MeshModifier* m = comp->asMeshModifier(); m && comp->isActiveAndEnabled())
            mods.push_back(m);
    if (mods.empty()) return std::nullopt;
    RectF r = g->sceneObject()->worldRect();
    Vec2 size{r.w, r.h};
    Color32 k{c.r8(), c.g8(), c.b8(), c.a8()};
    VertexHelper vh;
    vh.addQuad({{{0, 0}, k}, {{0, size.y}, k}, {{size.x, size.y}, k}, {{size.x, 0}, k}});
    for (MeshModifier* m : mods)
        m->modifyMesh(vh);
    std::vector<UIVertex> stream;
    vh.getUIVertexStream(stream);
    return stream;
}

struct PixelRect {
    float x, y, w, h;
};
PixelRect toPixels(const RectF& r, float scale) {
    return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}
} // namespace

namespace {
constexpr uint64_t INVISIBLE = 1;
// Partial redraws cover this share of the frame at most; past it one full redraw is cheaper.
constexpr double MOST_PARTIAL = 0.5;
// Rectangles kept apart at most; more are merged into their bounding box.
constexpr size_t MOST_RECTS = 16;
// Caches are trimmed on full redraws: one comes after this many partial ones.
constexpr int FULL_EVERY = 600;
// The focus ring's reach outside its button, in canvas units.
constexpr float RING_GAP = 3, RING_DARK = 2, RING_GOLD = 4;

SDL_Rect boxOf(const RectF& r, float scale, float outset, int frameW, int frameH) {
    float x0 = (r.x - outset) * scale, y0 = (r.y - outset) * scale;
    float x1 = (r.x + r.w + outset) * scale, y1 = (r.y + r.h + outset) * scale;
    // A pixel of margin: edges are anti-aliased and rounded either way.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(frameW, int(std::ceil(x1)) + 1),
        iy1 = std::min(frameH, int(std::ceil(y1)) + 1);
    if (ix1 <= ix0 || iy1 <= iy0) return {0, 0, 0, 0};
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && b.w > 0 && SDL_HasIntersection(&a, &b);
}

void addRect(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Overlapping rectangles become one, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (SDL_HasIntersection(&rects[i], &r)) {
                SDL_UnionRect(&rects[i], &r, &r);
                rects.erase(rects.begin() + long(i));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
}

// Where the fill's edge falls, in whole pixels (as FillMask covers them): a countdown that
// moves less than a pixel looks the same and redraws nothing.
long fillSteps(const Image& img, const RectF& r, float scale) {
    double a = img.fillAmount(), x = r.x * scale, y = r.y * scale, w = r.w * scale, h = r.h * scale;
    bool fromEnd = img.fillOrigin == 1;
    switch (img.fillMethod) {
    case Image::FillMethod::Horizontal:
        return long(std::ceil((fromEnd ? x + (1 - a) * w : x + a * w) - 0.5));
    case Image::FillMethod::Vertical:
        return long(std::ceil((fromEnd ? y + a * h : y + (1 - a) * h) - 0.5));
    default: // a sweep: steps along the edge it runs past
        return std::lround(a * 2.0 * (w + h));
    }
}
} // namespace

FrameRenderer& FrameRenderer::shared() {
    static FrameRenderer r;
    return r;
}

std::vector<FrameRenderer::Drawn> FrameRenderer::survey(float scale) const {
    std::vector<Drawn> out;
    auto tints = buttonTints();
    const int fw = frame_->w, fh = frame_->h;
    for (Graphic* g : UiEvents::drawOrder()) {
        auto it = tints.find(g);
        Color tint = it == tints.end() ? Color::white() : it->second;
        Color c = g->color * tint;
        RectF r = g->sceneObject()->worldRect();
        Drawn d{g, INVISIBLE, {0, 0, 0, 0}, tint};
        if (c.a <= 0.001f || r.w <= 0 || r.h <= 0) {
            out.push_back(d);
            continue;
        }
        d.box = boxOf(r, scale, 0, fw, fh);
        Hasher h;
        h.add(r);
        h.add(c);
        if (auto mesh = modifiedMesh(g, c))
            for (const UIVertex& v : *mesh)
                h.add(v);
        if (auto* img = g->asImage()) {
            h.add(static_cast<const void*>(img->sprite.get()));
            if (img->sprite) {
                h.add(img->sprite->path);
                h.add(static_cast<const void*>(img->sprite->texture.get()));
                h.add(img->sprite->border);
            }
            h.add(int(img->type));
            if (img->type == Image::Type::Filled) {
                h.add(int(img->fillMethod));
                h.add(img->fillOrigin);
                h.add(img->fillClockwise);
                h.add(fillSteps(*img, r, scale));
            }
            h.add(img->preserveAspect);
            h.add(img->cornerRadius);
        } else if (auto* t = g->asText()) {
            h.add(t->text);
            h.add(t->fontSize);
            h.add(t->bold);
            h.add(int(t->alignment));
            h.add(t->wrap);
            h.add(t->bestFit);
            h.add(t->minFontSize);
            h.add(g->sceneObject()->worldScale());
        }
        d.look = h.h == INVISIBLE ? INVISIBLE + 1 : h.h;
        out.push_back(d);
    }
    if (Button* b = FocusManager::focused()) {
        RectF r = b->sceneObject()->worldRect();
        Hasher h;
        h.add(static_cast<const void*>(b));
        h.add(r);
        if (auto* img = b->sceneObject()->getComponent<Image>()) h.add(img->cornerRadius);
        out.push_back({nullptr, h.h, boxOf(r, scale, RING_GAP + RING_DARK + RING_GOLD, fw, fh),
                       Color::white()});
    }
    return out;
}

bool FrameRenderer::findDirty(const std::vector<Drawn>& now) {
    dirty_.clear();
    changed_.clear();
    auto differ = [&](const Drawn& was, const Drawn& is) {
        if (was.look == is.look && (is.look == INVISIBLE || SDL_RectEquals(&was.box, &is.box)))
            return;
        addRect(dirty_, was.box);
        addRect(dirty_, is.box);
        if (is.graphic) changed_.push_back(is.graphic);
    };
    bool sameOrder = now.size() == drawn_.size();
    for (size_t i = 0; sameOrder && i < now.size(); ++i)
        sameOrder = now[i].graphic == drawn_[i].graphic;
    if (sameOrder) {
        for (size_t i = 0; i < now.size(); ++i)
            differ(drawn_[i], now[i]);
    } else {
        // Widgets came or went: those still here must keep their order, or everything
        // between them may stack differently.
        std::unordered_map<const Graphic*, size_t> before;
        for (size_t i = 0; i < drawn_.size(); ++i)
            before[drawn_[i].graphic] = i;
        std::vector<bool> kept(drawn_.size(), false);
        size_t lastIndex = 0;
        bool first = true;
        for (const Drawn& d : now) {
            auto it = before.find(d.graphic);
            if (it == before.end()) {
                addRect(dirty_, d.box);
                if (d.graphic && d.look != INVISIBLE) changed_.push_back(d.graphic);
                continue;
            }
            if (!first && it->second < lastIndex) return false;
            first = false;
            lastIndex = it->second;
            kept[it->second] = true;
            differ(drawn_[it->second], d);
        }
        for (size_t i = 0; i < drawn_.size(); ++i)
            if (!kept[i]) addRect(dirty_, drawn_[i].box);
    }
    if (dirty_.size() > MOST_RECTS) {
        SDL_Rect all = dirty_.front();
        for (const SDL_Rect& r : dirty_)
            SDL_UnionRect(&all, &r, &all);
        dirty_.assign(1, all);
    }
    double area = 0;
    for (const SDL_Rect& r : dirty_)
        area += double(r.w) * r.h;
    return area <= MOST_PARTIAL * frame_->w * frame_->h;
}

SDL_Surface* FrameRenderer::render(float scale) {
    if (!(scale > 0.01f)) scale = 1;
    int w = std::max(1, int(std::lround(Canvas::REFERENCE_WIDTH * scale)));
    int h = std::max(1, int(std::lround(Canvas::REFERENCE_HEIGHT * scale)));
    if (!frame_ || frame_->w != w || frame_->h != h) {
        frame_ = makeRgbaSurface(w, h);
        full_ = true;
        if (!frame_) {
            redrew_ = false;
            dirty_.clear();
            changed_.clear();
            return nullptr;
        }
    }
    std::vector<Drawn> items = survey(scale);
    bool full = full_ || scale != scale_;
    // Something to redraw after many partial redraws: all of it, and the caches trimmed.
    if (!full) full = !findDirty(items) || (partials_ >= FULL_EVERY && !dirty_.empty());
    if (full) {
        dirty_.assign(1, SDL_Rect{0, 0, w, h});
        changed_.clear();
        for (const Drawn& d : items)
            if (d.graphic && d.look != INVISIBLE) changed_.push_back(d.graphic);
        draw(items, nullptr, scale);
        // What was not drawn in this frame or the last full one is let go.
        texts_.endFrame();
        sprites_.endFrame();
        partials_ = 0;
    } else {
        for (const SDL_Rect& r : dirty_)
            draw(items, &r, scale);
        if (!dirty_.empty()) ++partials_;
    }
    drawn_ = std::move(items);
    scale_ = scale;
    full_ = false;
    redrew_ = !dirty_.empty();
    if (!redrew_) return frame_.get();
    ++redraws_;
    if (capture_) FrameCapture::store(toTexture());
    return frame_.get();
}

void FrameRenderer::draw(const std::vector<Drawn>& items, const SDL_Rect* area, float scale) {
    SDL_SetClipRect(frame_.get(), area);
    // Clearing is wasted when the first thing drawn is an opaque full-screen background.
    bool covered = false;
    if (!items.empty() && items.front().graphic)
        if (auto* bg = items.front().graphic->asImage();
            bg && !bg->sprite && bg->cornerRadius <= 0 && bg->type != Image::Type::Filled &&
            items.front().tint == Color::white() && !modifiedMesh(bg, bg->color)) {
            RectF r = bg->sceneObject()->worldRect();
            covered = bg->color.a >= 1 && r.x <= 0 && r.y <= 0 &&
                      r.x + r.w >= Canvas::REFERENCE_WIDTH && r.y + r.h >= Canvas::REFERENCE_HEIGHT;
        }
    if (!covered) SDL_FillRect(frame_.get(), area, SDL_MapRGBA(frame_->format, 0, 0, 0, 255));
    for (const Drawn& d : items) {
        // Off the frame (a tile still sliding in) or outside the area: nothing to lay out.
        if (d.look == INVISIBLE || d.box.w <= 0 || (area && !overlaps(d.box, *area))) continue;
        if (d.graphic)
            drawGraphic(d.graphic, scale, d.tint);
        else
            drawFocusRing(scale);
    }
    SDL_SetClipRect(frame_.get(), nullptr);
}

void FrameRenderer::drawGraphic(Graphic* g, float scale, Color tint) {
    Color c = g->color * tint;
    if (c.a <= 0.001f) return;
    PixelRect r = toPixels(g->sceneObject()->worldRect(), scale);
    if (r.w <= 0 || r.h <= 0) return;
    Painter paint(frame_.get());
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int pw = int(std::lround(r.x + r.w)) - x0, ph = int(std::lround(r.y + r.h)) - y0;

    if (auto* t = g->asText()) {
        float pxPerUnit = scale * g->sceneObject()->worldScale().y;
        if (SDL_Surface* block = texts_.block(*t, pw, ph, pxPerUnit))
            paint.drawPicture(block, x0, y0, c);
        return;
    }
    auto* img = g->asImage();
    if (!img) return;
    std::optional<FillMask> mask;
    if (img->type == Image::Type::Filled)
        mask.emplace(img->fillMethod, img->fillOrigin, img->fillClockwise, img->fillAmount(), r.x,
                     r.y, r.w, r.h);
    const FillMask* m = mask ? &*mask : nullptr;
    if (!img->sprite || (img->sprite->path.empty() && !img->sprite->texture)) {
        // A plain rectangle whose mesh is modified is drawn from its vertex colours.
        if (auto mesh = modifiedMesh(g, c)) {
            paint.fillTriangles(*mesh, r.x, r.y + r.h, scale);
            return;
        }
        paint.fillRect(r.x, r.y, r.w, r.h, c, img->cornerRadius * scale, m);
        return;
    }
    if (img->type == Image::Type::Sliced && img->sprite->border > 0) {
        if (SDL_Surface* pic = sprites_.sliced(*img->sprite, pw, ph, scale))
            paint.drawPicture(pic, x0, y0, c, m);
        return;
    }
    if (SDL_Surface* pic = sprites_.simple(*img->sprite, pw, ph, img->preserveAspect)) {
        // A picture that keeps its proportions sits in the middle of its rect.
        paint.drawPicture(pic, x0 + (pw - pic->w) / 2, y0 + (ph - pic->h) / 2, c, m);
    }
}

void FrameRenderer::drawFocusRing(float scale) {
    Button* b = FocusManager::focused();
    if (!b) return;
    // Gold around a dark line, just outside the button: it reads on the blue background,
    // on a white card and on a coloured button alike.
    static const Color OUTER = Color::rgb(0xFF, 0xC9, 0x40), INNER = Color::rgb(0x10, 0x16, 0x2B);
    constexpr float GAP = RING_GAP, DARK = RING_DARK, GOLD = RING_GOLD;
    RectF r = b->sceneObject()->worldRect();
    float radius = 0;
    if (auto* img = b->sceneObject()->getComponent<Image>()) radius = img->cornerRadius;
    if (radius <= 0) radius = 12;
    Painter paint(frame_.get());
    auto ring = [&](float out, float thick, Color c) {
        PixelRect p = toPixels({r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out}, scale);
        paint.strokeRect(p.x, p.y, p.w, p.h, c, (radius + out) * scale, thick * scale);
    };
    ring(GAP + DARK + GOLD, GOLD, OUTER);
    ring(GAP + DARK, DARK, INNER);
}

void FrameRenderer::clearCaches() {
    texts_.clear();
    sprites_.clear();
    full_ = true;
}

Texture FrameRenderer::toTexture() const {
    if (!frame_) return {};
    Texture t(frame_->w, frame_->h);
    SDL_LockSurface(frame_.get());
    for (int y = 0; y < frame_->h; ++y)
        std::memcpy(t.at(0, y),
                    static_cast<const uint8_t*>(frame_->pixels) + size_t(y) * frame_->pitch,
                    size_t(frame_->w) * 4);
    SDL_UnlockSurface(frame_.get());
    return t;
}

std::optional<Texture> renderScene(int width, int height, FrameRenderer& renderer) {
    if (width <= 0 || height <= 0) return std::nullopt;
    FrameLayout layout = FrameLayout::of(width, height);
    SurfacePtr target = makeRgbaSurface(width, height);
    SDL_Surface* frame = renderer.render(layout.scale);
    if (!target || !frame) return std::nullopt;
    for (const FrameLayout::Fill& f : layout.fills) {
        SDL_Rect rc{f.x, f.y, f.w, f.h};
        SDL_FillRect(target.get(), &rc,
                     SDL_MapRGBA(target->format, f.color.r8(), f.color.g8(), f.color.b8(), 255));
    }
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_Rect dst{layout.x, layout.y, frame->w, frame->h};
    SDL_BlitSurface(frame, nullptr, target.get(), &dst);
    Texture t(width, height);
    SDL_LockSurface(target.get());
    for (int y = 0; y < height; ++y)
        std::memcpy(t.at(0, y),
                    static_cast<const uint8_t*>(target->pixels) + size_t(y) * target->pitch,
                    size_t(width) * 4);
    SDL_UnlockSurface(target.get());
    return t;
}

void installSceneCapture() {
    SceneCapture::install([](int w, int h) {
        // A renderer of its own: the shot leaves the window's frame and caches alone.
        FrameRenderer offscreen;
        offscreen.setCaptureFrames(false);
        return renderScene(w, h, offscreen);
    });
}

std::optional<Texture> renderCurrentFrame(float scale) {
    FrameRenderer& r = FrameRenderer::shared();
    if (!r.render(scale)) return std::nullopt;
    return r.toTexture();
}
