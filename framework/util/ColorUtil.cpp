/*
 * Turns hexadecimal text into engine colours and back, and derives a button's state tints from a
 * single colour. Text loses its prefixes first and is then read two digits at a time, so a bad
 * string throws before a button is touched. The button setters all end in setColorsToButton, the
 * one place here that writes a button's colours.
 */
#include "ColorUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
// The search starts over after each cut, so a match formed by the cut goes too: "00xx" becomes
// "0x" and then nothing. An empty `what` would be found forever, so callers must pass some text.
std::string removeAll(std::string s, const std::string& what) {
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what))
        s.erase(p, what.size());
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the digits at i and i + 1; a missing digit counts as a bad one. The error quotes the
// caller's whole text, not the stripped one. "C9" gives 12 * 16 + 9 = 201.
uint8_t byteAt(const std::string& s, size_t i, const std::string& original) {
    int hi = i + 1 < s.size() ? hexDigit(s[i]) : -1;
    int lo = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
    if (hi < 0 || lo < 0)
        throw ColorUtil::FormatError("\"" + original +
                                     "\" is not a colour: write RRGGBB or RRGGBBAA in hexadecimal");
    return uint8_t(hi * 16 + lo);
}

Color darker(Color c, float by) {
    return {c.r - by, c.g - by, c.b - by, c.a};
}
} // namespace

std::string ColorUtil::colorToHex(const Color& color) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (uint8_t v : {color.r8(), color.g8(), color.b8()}) {
        out += hex[v >> 4];
        out += hex[v & 15];
    }
    return out;
}

Color ColorUtil::hexToColor(const std::string& hex) {
    std::string s = removeAll(removeAll(hex, "0x"), "#");
    uint8_t r = byteAt(s, 0, hex), g = byteAt(s, 2, hex), b = byteAt(s, 4, hex);
    // With "2EAD6B80" the last pair is 128, so alpha is 128 / 255, about a half.
    uint8_t a = s.size() == 8 ? byteAt(s, 6, hex) : 255;
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

void ColorUtil::setColorToButton(const std::string& colorHex, Button& b) {
    setColorToButton(hexToColor(colorHex), b);
}

void ColorUtil::setColorToButton(const Color& c, Button& b) {
    setColorsToButton(c, darker(c, 0.04f), darker(c, 0.22f), c, b);
}

void ColorUtil::setColorsToButton(const Color& nc, const Color& hc, const Color& pc,
                                  const Color& dc, Button& b) {
    ColorBlock cb = b.colors; // keeps the multiplier
    cb.normal = nc;
    cb.highlighted = hc;
    cb.pressed = pc;
    cb.selected = dc;
    cb.disabled = dc;
    b.colors = cb;
}

void ColorUtil::setButtonTransparent(Button& b) {
    Color t{1, 1, 1, 0};
    setColorsToButton(t, t, t, t, b);
}

void ColorUtil::setImageTransparent(Image& i) {
    i.color = {1, 1, 1, 0};
}

void ColorUtil::setImageVisible(Image& i) {
    i.color = {1, 1, 1, 1};
}
