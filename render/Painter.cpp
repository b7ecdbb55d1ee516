#include "Painter.h"
#include "FillMask.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
inline void blend(uint8_t* d, int r, int g, int b, int a) {
    // a is 0..255; the frame stays opaque.
    int ia = 255 - a;
    d[0] = uint8_t((r * a + d[0] * ia + 127) / 255);
    d[1] = uint8_t((g * a + d[1] * ia + 127) / 255);
    d[2] = uint8_t((b * a + d[2] * ia + 127) / 255);
    d[3] = uint8_t(a + (d[3] * ia + 127) / 255);
}

// Coverage (0..1) of a pixel by a rounded rect's corner, from the distance to the
// corner's circle centre.
inline float cornerCoverage(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = px < x0 + r ? x0 + r : px > x1 - r ? x1 - r : px;
    float cy = py < y0 + r ? y0 + r : py > y1 - r ? y1 - r : py;
    if (cx == px || cy == py) return 1;
    float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
    float c = r - d + 0.5f;
    return c <= 0 ? 0 : c >= 1 ? 1 : c;
}
} // namespace

void Painter::fillRect(float x, float y, float w, float h, Color c, float radius,
                       const FillMask* mask) {
    if (!frame_ || w <= 0 || h <= 0 || c.a <= 0) return;
    if (mask && mask->empty()) return;
    if (mask && mask->full()) mask = nullptr;
    int ix0 = std::max(0, int(std::lround(x))), iy0 = std::max(0, int(std::lround(y)));
    int ix1 = std::min(frame_->w, int(std::lround(x + w))),
        iy1 = std::min(frame_->h, int(std::lround(y + h)));
    if (ix0 >= ix1 || iy0 >= iy1) return;
    int a = c.a8();
    float r = std::min(radius, std::min(w, h) / 2);
    if (a == 255 && r <= 0 && !mask) {
        // Opaque rectangles are the common background case: let SDL fill them.
        SDL_Rect rc{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_FillRect(frame_, &rc, SDL_MapRGBA(frame_->format, c.r8(), c.g8(), c.b8(), 255));
        return;
    }
    SDL_LockSurface(frame_);
    auto* base = static_cast<uint8_t*>(frame_->pixels);
    float x1 = x + w, y1 = y + h;
    uint32_t solid = SDL_MapRGBA(frame_->format, c.r8(), c.g8(), c.b8(), 255);
    for (int py = iy0; py < iy1; ++py) {
        uint8_t* row = base + size_t(py) * frame_->pitch;
        bool cornerRow = r > 0 && (py + 0.5f < y + r || py + 0.5f > y1 - r);
        // Only the pixels near a rounded corner need their coverage worked out.
        int edgeL = cornerRow ? std::clamp(int(std::ceil(x + r)), ix0, ix1) : ix0;
        int edgeR = cornerRow ? std::clamp(int(std::floor(x1 - r)), edgeL, ix1) : ix1;
        auto perPixel = [&](int from, int to) {
            for (int px = from; px < to; ++px) {
                if (mask && !mask->covers(px, py)) continue;
                int pa = a;
                if (cornerRow) {
                    float cov = cornerCoverage(px + 0.5f, py + 0.5f, x, y, x1, y1, r);
                    if (cov <= 0) continue;
                    pa = int(a * cov + 0.5f);
                }
                blend(row + px * 4, c.r8(), c.g8(), c.b8(), pa);
            }
        };
        perPixel(ix0, edgeL);
        if (!mask && a == 255) {
            auto* span = reinterpret_cast<uint32_t*>(row);
            std::fill(span + edgeL, span + edgeR, solid);
        } else {
            bool wasCorner = cornerRow;
            cornerRow = false; // the middle of the row is fully inside
            perPixel(edgeL, edgeR);
            cornerRow = wasCorner;
        }
        perPixel(edgeR, ix1);
    }
    SDL_UnlockSurface(frame_);
}

void Painter::drawPicture(SDL_Surface* src, int x, int y, Color tint, const FillMask* mask) {
    if (!frame_ || !src || tint.a <= 0) return;
    if (mask && mask->empty()) return;
    if (mask && mask->full()) mask = nullptr;
    // Our own loop: SDL's blitter with colour modulation takes its slowest generic path.
    // The source's clip rect bounds what it holds (text blocks: where the ink is).
    const SDL_Rect& in = src->clip_rect;
    int ix0 = std::max(0, x + in.x), iy0 = std::max(0, y + in.y);
    int ix1 = std::min(frame_->w, x + in.x + in.w), iy1 = std::min(frame_->h, y + in.y + in.h);
    if (ix0 >= ix1 || iy0 >= iy1) return;
    int tr = tint.r8(), tg = tint.g8(), tb = tint.b8(), ta = tint.a8();
    SDL_LockSurface(frame_);
    SDL_LockSurface(src);
    auto* dbase = static_cast<uint8_t*>(frame_->pixels);
    auto* sbase = static_cast<const uint8_t*>(src->pixels);
    for (int py = iy0; py < iy1; ++py) {
        uint8_t* drow = dbase + size_t(py) * frame_->pitch;
        const uint8_t* srow = sbase + size_t(py - y) * src->pitch;
        for (int px = ix0; px < ix1; ++px) {
            if (mask && !mask->covers(px, py)) continue;
            const uint8_t* s = srow + (px - x) * 4;
            if (s[3] == 0) continue;
            int a = s[3] * ta / 255;
            uint8_t* d = drow + px * 4;
            if (a == 255 && tr == 255 && tg == 255 && tb == 255) {
                std::memcpy(d, s, 4);
                continue;
            }
            blend(d, s[0] * tr / 255, s[1] * tg / 255, s[2] * tb / 255, a);
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(frame_);
}

void Painter::fillTriangles(const std::vector<UIVertex>& stream, float left, float bottom,
                            float scale) {
    if (!frame_) return;
    SDL_LockSurface(frame_);
    auto* base = static_cast<uint8_t*>(frame_->pixels);
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        struct P {
            float x, y;
            float c[4];
        } v[3];
        for (int k = 0; k < 3; ++k) {
            const UIVertex& u = stream[i + k];
            v[k] = {left + u.position.x * scale,
                    bottom - u.position.y * scale,
                    {float(u.color.r), float(u.color.g), float(u.color.b), float(u.color.a)}};
        }
        float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        if (!(std::fabs(area) > 1e-6f)) continue;
        if (area < 0) { // one winding for the edge rule below
            std::swap(v[1], v[2]);
            area = -area;
        }
        int x0 = std::max(0, int(std::floor(std::min({v[0].x, v[1].x, v[2].x}))));
        int x1 = std::min(frame_->w, int(std::ceil(std::max({v[0].x, v[1].x, v[2].x}))));
        int y0 = std::max(0, int(std::floor(std::min({v[0].y, v[1].y, v[2].y}))));
        int y1 = std::min(frame_->h, int(std::ceil(std::max({v[0].y, v[1].y, v[2].y}))));
        // Edge k runs from v[k+1] to v[k+2]; its weight belongs to v[k]. Pixels exactly
        // on an edge shared by two triangles are drawn by one of them only (top-left rule),
        // so a translucent mesh is not blended twice along its diagonal.
        auto edge = [](const P& a, const P& b, float px, float py) {
            return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        };
        bool owns[3];
        for (int k = 0; k < 3; ++k) {
            const P& a = v[(k + 1) % 3];
            const P& b = v[(k + 2) % 3];
            float dx = b.x - a.x, dy = b.y - a.y;
            owns[k] = (dy == 0 && dx > 0) || dy < 0;
        }
        for (int py = y0; py < y1; ++py) {
            uint8_t* row = base + size_t(py) * frame_->pitch;
            float cy = py + 0.5f;
            for (int px = x0; px < x1; ++px) {
                float cx = px + 0.5f;
                float w[3];
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    w[k] = edge(v[(k + 1) % 3], v[(k + 2) % 3], cx, cy);
                    inside = w[k] > 0 || (w[k] == 0 && owns[k]);
                }
                if (!inside) continue;
                float c[4];
                for (int ch = 0; ch < 4; ++ch)
                    c[ch] = (w[0] * v[0].c[ch] + w[1] * v[1].c[ch] + w[2] * v[2].c[ch]) / area;
                auto byte = [](float f) { return int(std::clamp(f + 0.5f, 0.f, 255.f)); };
                int a = byte(c[3]);
                if (a == 0) continue;
                blend(row + px * 4, byte(c[0]), byte(c[1]), byte(c[2]), a);
            }
        }
    }
    SDL_UnlockSurface(frame_);
}
