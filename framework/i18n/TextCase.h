#pragma once
#include <string>

// Upper and lower case of UTF-8 text in every interface language (Cyrillic, Thai,
// accented Latin), which byte-wise toupper cannot do.
class TextCase {
  public:
    static std::string upper(const std::string& utf8);
    static std::string lower(const std::string& utf8);
    // Leading and trailing white space removed (ASCII white space and U+00A0).
    static std::string trim(const std::string& s);
};
