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

// Integer division rounded down and up (b > 0).
inline int64_t floorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int64_t ceilDiv(int64_t a, int64_t b) {
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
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

void Painter::strokeRect(float x, float y, float w, float h, Color c, float radius,
                         float thickness) {
    if (!frame_ || w <= 0 || h <= 0 || c.a <= 0 || thickness <= 0) return;
    const SDL_Rect& clip = frame_->clip_rect;
    int ix0 = std::max(clip.x, int(std::floor(x))), iy0 = std::max(clip.y, int(std::floor(y)));
    int ix1 = std::min(clip.x + clip.w, int(std::ceil(x + w))),
        iy1 = std::min(clip.y + clip.h, int(std::ceil(y + h)));
    if (ix0 >= ix1 || iy0 >= iy1) return;
    float r = std::min(radius, std::min(w, h) / 2);
    float ix = x + thickness, iy = y + thickness, iw = w - 2 * thickness, ih = h - 2 * thickness;
    float ir = std::max(0.f, r - thickness);
    auto coverage = [](float px, float py, float x0, float y0, float x1, float y1, float rr) {
        if (px < x0 || px >= x1 || py < y0 || py >= y1) return 0.f;
        return rr > 0 ? cornerCoverage(px, py, x0, y0, x1, y1, rr) : 1.f;
    };
    SDL_LockSurface(frame_);
    auto* base = static_cast<uint8_t*>(frame_->pixels);
    for (int py = iy0; py < iy1; ++py) {
        uint8_t* row = base + size_t(py) * frame_->pitch;
        for (int px = ix0; px < ix1; ++px) {
            float fx = px + 0.5f, fy = py + 0.5f;
            float cov = coverage(fx, fy, x, y, x + w, y + h, r);
            if (iw > 0 && ih > 0) cov -= coverage(fx, fy, ix, iy, ix + iw, iy + ih, ir);
            if (cov <= 0) continue;
            blend(row + px * 4, c.r8(), c.g8(), c.b8(), int(c.a8() * std::min(cov, 1.f) + 0.5f));
        }
    }
    SDL_UnlockSurface(frame_);
}

void Painter::fillRect(float x, float y, float w, float h, Color c, float radius,
                       const FillMask* mask) {
    if (!frame_ || w <= 0 || h <= 0 || c.a <= 0) return;
    if (mask && mask->empty()) return;
    if (mask && mask->full()) mask = nullptr;
    const SDL_Rect& clip = frame_->clip_rect;
    int ix0 = std::max(clip.x, int(std::lround(x))), iy0 = std::max(clip.y, int(std::lround(y)));
    int ix1 = std::min(clip.x + clip.w, int(std::lround(x + w))),
        iy1 = std::min(clip.y + clip.h, int(std::lround(y + h)));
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
    const SDL_Rect& clip = frame_->clip_rect;
    int ix0 = std::max(clip.x, x + in.x), iy0 = std::max(clip.y, y + in.y);
    int ix1 = std::min(clip.x + clip.w, x + in.x + in.w),
        iy1 = std::min(clip.y + clip.h, y + in.y + in.h);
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
    // Positions in fixed point (1/256 pixel): the edge tests are exact integers, so two
    // triangles that share an edge agree on every pixel along it.
    constexpr int64_t SUB = 256;
    auto fixed = [](float f) {
        return std::isfinite(f) ? int64_t(std::llround(std::clamp(f, -1e6f, 1e6f) * SUB)) : 0;
    };
    SDL_LockSurface(frame_);
    auto* base = static_cast<uint8_t*>(frame_->pixels);
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        struct P {
            int64_t x, y;
            float c[4];
        } v[3];
        for (int k = 0; k < 3; ++k) {
            const UIVertex& u = stream[i + k];
            v[k] = {fixed(left + u.position.x * scale),
                    fixed(bottom - u.position.y * scale),
                    {float(u.color.r), float(u.color.g), float(u.color.b), float(u.color.a)}};
        }
        int64_t area =
            (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        if (area == 0) continue;
        if (area < 0) { // one winding for the edge rule below
            std::swap(v[1], v[2]);
            area = -area;
        }
        auto lo = [&](int64_t a, int64_t b, int64_t c) { return std::min({a, b, c}) / SUB; };
        auto hi = [&](int64_t a, int64_t b, int64_t c) { return std::max({a, b, c}) / SUB + 1; };
        const SDL_Rect& clip = frame_->clip_rect;
        int x0 = int(std::max<int64_t>(clip.x, lo(v[0].x, v[1].x, v[2].x)));
        int x1 = int(std::min<int64_t>(clip.x + clip.w, hi(v[0].x, v[1].x, v[2].x)));
        int y0 = int(std::max<int64_t>(clip.y, lo(v[0].y, v[1].y, v[2].y)));
        int y1 = int(std::min<int64_t>(clip.y + clip.h, hi(v[0].y, v[1].y, v[2].y)));
        if (x0 >= x1 || y0 >= y1) continue;
        // Edge k runs from v[k+1] to v[k+2]; its weight belongs to v[k]. A pixel centre
        // exactly on an edge is drawn by one triangle only (top-left rule), so a
        // translucent mesh is not blended twice along its diagonal.
        int64_t ax[3], ay[3], dx[3], dy[3];
        bool owns[3];
        for (int k = 0; k < 3; ++k) {
            const P& a = v[(k + 1) % 3];
            const P& b = v[(k + 2) % 3];
            ax[k] = a.x;
            ay[k] = a.y;
            dx[k] = b.x - a.x;
            dy[k] = b.y - a.y;
            owns[k] = (dy[k] == 0 && dx[k] > 0) || dy[k] < 0;
        }
        // Along a row each weight falls by a fixed step, and each colour channel moves by one.
        float stepC[4];
        for (int ch = 0; ch < 4; ++ch)
            stepC[ch] = float(-(double(dy[0]) * v[0].c[ch] + double(dy[1]) * v[1].c[ch] +
                                double(dy[2]) * v[2].c[ch]) *
                              SUB / double(area));
        const bool opaque = v[0].c[3] >= 255 && v[1].c[3] >= 255 && v[2].c[3] >= 255;
        auto byte = [](float f) { return int(std::clamp(f + 0.5f, 0.f, 255.f)); };
        for (int py = y0; py < y1; ++py) {
            int64_t cx = x0 * SUB + SUB / 2, cy = py * SUB + SUB / 2;
            // The row's span inside all three edges, worked out exactly: with w(n) the weight
            // n pixels right of x0, the inside is w > 0, or w = 0 on an edge it owns.
            int64_t first = 0, last = x1 - x0; // pixels [first, last) from x0
            int64_t w[3];
            for (int k = 0; k < 3 && first < last; ++k) {
                w[k] = dx[k] * (cy - ay[k]) - dy[k] * (cx - ax[k]);
                int64_t d = dy[k] * SUB; // w(n) = w[k] - d n
                if (d == 0) {
                    if (!(w[k] > 0 || (w[k] == 0 && owns[k]))) last = first;
                } else if (d < 0) {
                    // w rises: from -w / |d| on (strictly past it unless the edge is owned).
                    int64_t from = owns[k] ? ceilDiv(-w[k], -d) : floorDiv(-w[k], -d) + 1;
                    first = std::max(first, from);
                } else {
                    // w falls: up to w / d (that pixel itself only when the edge is owned).
                    int64_t to = owns[k] ? floorDiv(w[k], d) + 1 : ceilDiv(w[k], d);
                    last = std::min(last, to);
                }
            }
            if (first >= last) continue;
            int from = x0 + int(first), to = x0 + int(last);
            float c[4];
            for (int ch = 0; ch < 4; ++ch)
                c[ch] = float((double(w[0]) * v[0].c[ch] + double(w[1]) * v[1].c[ch] +
                               double(w[2]) * v[2].c[ch]) /
                                  double(area) +
                              double(stepC[ch]) * double(first));
            uint8_t* row = base + size_t(py) * frame_->pitch;
            float drift = 0;
            for (int ch = 0; ch < 3; ++ch)
                drift = std::max(drift, std::fabs(stepC[ch]) * float(to - from));
            if (opaque && drift < 0.5f) {
                // One colour along the whole span (a vertical gradient): one fill.
                uint8_t px[4] = {uint8_t(byte(c[0])), uint8_t(byte(c[1])), uint8_t(byte(c[2])),
                                 255};
                uint32_t word;
                std::memcpy(&word, px, 4);
                std::fill(reinterpret_cast<uint32_t*>(row) + from,
                          reinterpret_cast<uint32_t*>(row) + to, word);
                continue;
            }
            for (int x = from; x < to; ++x) {
                uint8_t* d = row + x * 4;
                if (opaque) {
                    d[0] = uint8_t(byte(c[0]));
                    d[1] = uint8_t(byte(c[1]));
                    d[2] = uint8_t(byte(c[2]));
                    d[3] = 255;
                } else if (int a = byte(c[3]); a > 0) {
                    blend(d, byte(c[0]), byte(c[1]), byte(c[2]), a);
                }
                for (int ch = 0; ch < 4; ++ch)
                    c[ch] += stepC[ch];
            }
        }
    }
    SDL_UnlockSurface(frame_);
}
