#pragma once
#include "../engine/ui/Image.h"

// Which pixels of a filled image are drawn: the fill method, origin, direction and
// amount of the Image, over the image's rect in frame pixels.
class FillMask {
  public:
    FillMask(Image::FillMethod method, int origin, bool clockwise, float amount, float x, float y,
             float w, float h);
    // Whether the pixel whose top-left corner is (px, py) is covered.
    bool covers(int px, int py) const;
    bool empty() const { return amount_ <= 0; }
    bool full() const { return amount_ >= 1; }

  private:
    Image::FillMethod method_;
    int origin_;
    bool clockwise_;
    float amount_;
    float x_, y_, w_, h_;
    // Radial fills: pivot in the rect's unit square (y up), the axis scales that make
    // the swept area even, the start angle in degrees and the whole sweep.
    float pivotU_ = 0.5f, pivotV_ = 0.5f, scaleU_ = 1, scaleV_ = 1;
    float start_ = 0, sweep_ = 360;
};
