#pragma once
#include <string>

// The size an SVG document gives itself, read from the width and height of its root
// element without drawing it. Only plain pixel sizes are read; anything else (other
// units, percentages, a size only in the viewBox) answers false, and the caller learns
// the size by rasterising instead.
class SvgSize {
  public:
    static bool read(const std::string& document, int& w, int& h);
};
