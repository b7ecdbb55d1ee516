#pragma once
#include <string>

// JSON text for what the game writes for other programs (the headless script's
// answers). One escaper, so every answer quotes the same way.
class JsonText {
  public:
    // `s` as a JSON string, quotes included: " and \ escaped, a newline as \n, other
    // control characters as \u00XX. Bytes from 0x80 up pass as they are (UTF-8 text).
    static std::string quote(const std::string& s);
    // A number as JSON: whole numbers that fit 32 bits as integers, others in the
    // shortest form that keeps a float's precision ("1.5", "1e+11").
    static std::string number(double v, bool wholeNumber);
};
