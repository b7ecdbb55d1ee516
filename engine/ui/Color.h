/*
 * Holds a colour as four floats, tints by multiplying channel by channel, and converts to and from
 * 8-bit channels, clamping only on the way out.
 */
#pragma once
#include <cstdint>

// RGBA with channels from 0 to 1; multiplying two colours tints.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
    static Color rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    uint8_t r8() const { return to8(r); }
    uint8_t g8() const { return to8(g); }
    uint8_t b8() const { return to8(b); }
    uint8_t a8() const { return to8(a); }

  private:
    // Clamps before the cast, as converting an out-of-range float to uint8_t is undefined. Adding
    // 0.5 rounds: 0.5 gives 127.5 + 0.5 = 128.
    static uint8_t to8(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f); }
};
