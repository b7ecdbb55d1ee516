#pragma once
#include "engine/ui/Color.h"
#include <stdexcept>
#include <string>

class Button;
class Image;

// Colours as the game writes them ("FFC940", "#2EAD6B80", "0x323232") and the button
// tints made from one colour.
class ColorUtil {
  public:
    // Text that does not hold the hexadecimal digits a colour needs.
    struct FormatError : std::invalid_argument {
        using std::invalid_argument::invalid_argument;
    };

    // Red, green and blue as two upper-case hexadecimal digits each; alpha is dropped.
    static std::string colorToHex(const Color& color);
    // "RRGGBB" or "RRGGBBAA" after every "0x" and "#" is removed; opaque unless exactly
    // eight digits remain. Throws FormatError for anything shorter or not hexadecimal.
    static Color hexToColor(const std::string& hex);

    static void setColorToButton(const std::string& colorHex, Button& b);
    // Normal c, highlighted a shade darker, pressed clearly darker, c when selected or
    // disabled.
    static void setColorToButton(const Color& c, Button& b);
    static void setColorsToButton(const Color& nc, const Color& hc, const Color& pc,
                                  const Color& dc, Button& b);
    static void setButtonTransparent(Button& b);
    static void setImageTransparent(Image& i);
    static void setImageVisible(Image& i);
};
