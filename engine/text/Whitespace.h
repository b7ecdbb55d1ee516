#pragma once
#include <string>

// White space as the game's texts have it: ASCII white space and the no-break space
// U+00A0 that translations put before punctuation.
class Whitespace {
  public:
    // `s` without the white space at either end.
    static std::string trim(const std::string& s);
};
