/*
 * Trims by moving two byte indexes inwards, treating the two bytes of a no-break space as one unit
 * so that neither end splits it.
 */
#include "engine/text/Whitespace.h"

std::string Whitespace::trim(const std::string& s) {
    auto isSpace = [&](size_t i, size_t& len) {
        unsigned char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            len = 1;
            return true;
        }
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
            len = 2;
            return true;
        }
        return false;
    };
    size_t b = 0, len = 0;
    while (b < s.size() && isSpace(b, len))
        b += len;
    size_t e = s.size();
    // Stopping at b keeps the range valid: text of nothing but white space leaves b at the end, so
    // this loop does not run and the result is empty.
    while (e > b) {
        // Step back over one character: ASCII space or a two-byte no-break space.
        if (std::string(" \t\n\r\f\v").find(s[e - 1]) != std::string::npos) {
            --e;
        } else if (e - b >= 2 && static_cast<unsigned char>(s[e - 2]) == 0xC2 &&
                   static_cast<unsigned char>(s[e - 1]) == 0xA0) {
            e -= 2;
        } else {
            break;
        }
    }
    return s.substr(b, e - b);
}
