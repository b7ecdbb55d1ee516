#pragma once
#include "Graphic.h"
#include "Sprite.h"
#include <memory>

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite; // none: a plain rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 left,
    // 2 top, 3 right (where the fill starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0; // for plain rectangles: rounded cards

    Image* asImage() override { return this; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : f > 1 ? 1 : f; }

  private:
    float fillAmount_ = 1;
};
