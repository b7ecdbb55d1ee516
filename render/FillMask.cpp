/*
 * Decides pixel by pixel which part of a partly filled image is drawn. The constructor turns
 * method, origin and direction into a pivot, axis scales, a start angle and a sweep; covers then
 * maps a pixel into the unit square and compares its position or angle with the filled share.
 */
#include "FillMask.h"
#include <cmath>

// Masking the origin with 3 keeps it within the four-entry tables below, and the amount is clamped
// to 0 to 1.
FillMask::FillMask(Image::FillMethod method, int origin, bool clockwise, float amount, float x,
                   float y, float w, float h)
    : method_(method), origin_(origin & 3), clockwise_(clockwise), amount_(amount < 0   ? 0
                                                                           : amount > 1 ? 1
                                                                                        : amount),
      x_(x), y_(y), w_(w), h_(h) {
    using M = Image::FillMethod;
    // Angles are measured in a y-up frame: 0 right, 90 up, 180 left, 270 down.
    switch (method_) {
    case M::Radial360: {
        static const float starts[4] = {270, 180, 90, 0}; // bottom, left, top, right
        start_ = starts[origin_];
        sweep_ = 360;
        break;
    }
    // For the bottom origin the pivot is (0.5, 0), and doubling u makes both axes reach 1.
    // Clockwise starts at 180, on the left, and passes over the top to 0.
    case M::Radial180: {
        // Pivot at the middle of the origin edge; the half rect is stretched to a square.
        static const float pu[4] = {0.5f, 0, 0.5f, 1}, pv[4] = {0, 0.5f, 1, 0.5f};
        static const float cw[4] = {180, 90, 0, 270}, ccw[4] = {0, 270, 180, 90};
        pivotU_ = pu[origin_];
        pivotV_ = pv[origin_];
        if (origin_ == 0 || origin_ == 2)
            scaleU_ = 2;
        else
            scaleV_ = 2;
        start_ = clockwise_ ? cw[origin_] : ccw[origin_];
        sweep_ = 180;
        break;
    }
    case M::Radial90: {
        // Pivot at a corner: bottom-left, top-left, top-right, bottom-right.
        static const float pu[4] = {0, 0, 1, 1}, pv[4] = {0, 1, 1, 0};
        static const float cw[4] = {90, 0, 270, 180}, ccw[4] = {0, 270, 180, 90};
        pivotU_ = pu[origin_];
        pivotV_ = pv[origin_];
        start_ = clockwise_ ? cw[origin_] : ccw[origin_];
        sweep_ = 90;
        break;
    }
    default:
        break;
    }
}

bool FillMask::covers(int px, int py) const {
    // Checked before the rect, so a full image covers any pixel asked about, even one outside it.
    if (amount_ >= 1) return true;
    if (amount_ <= 0 || w_ <= 0 || h_ <= 0) return false;
    float u = (px + 0.5f - x_) / w_;
    // Samples the pixel's centre and flips y, because frame rows grow downwards while the angles
    // assume y up.
    float v = 1 - (py + 0.5f - y_) / h_;
    using M = Image::FillMethod;
    switch (method_) {
    case M::Horizontal:
        // With a width of 100 and amount 0.25, origin 0 covers columns 0 to 24 and origin 1 covers
        // 75 to 99.
        return origin_ == 1 ? u >= 1 - amount_ : u < amount_;
    case M::Vertical:
        return origin_ == 1 ? v >= 1 - amount_ : v < amount_;
    default:
        break;
    }
    float du = (u - pivotU_) * scaleU_, dv = (v - pivotV_) * scaleV_;
    float a = std::atan2(dv, du) * 57.2957795f;
    if (a < 0) a += 360;
    // Distance travelled from the start in the fill's direction. Clockwise from 90, a pixel at 350
    // gives -260, wrapped to 100; a quarter of a 360 sweep reaches only 90, so it stays undrawn.
    float off = clockwise_ ? start_ - a : a - start_;
    off = std::fmod(off, 360.f);
    if (off < 0) off += 360;
    return off < amount_ * sweep_;
}
