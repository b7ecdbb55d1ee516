#pragma once
#include "Graphic.h"
#include <string>

class Text : public Graphic {
  public:
    Text* asText() override { return this; }
    enum class Align {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 24;
    bool bold = false;
    Align alignment = Align::Center;
    bool wrap = true;
    // Shrinks the font (down to minFontSize) until the text fits its rect.
    bool bestFit = true;
    int minFontSize = 16;
};
