/*
 * Turns strings and numbers into JSON tokens, each call building its result from its arguments
 * alone.
 */
#include "engine/text/JsonText.h"
#include <cstdint>
#include <cstdio>

std::string JsonText::quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string JsonText::number(double v, bool wholeNumber) {
    // Converting a number outside 32 bits to int32_t is undefined: those take the
    // general form.
    if (wholeNumber && v >= -2147483648.0 && v <= 2147483647.0) return std::to_string(int32_t(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
