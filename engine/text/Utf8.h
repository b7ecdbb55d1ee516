#pragma once
#include <string>

// UTF-8 as every text of the game must be: no overlong forms, no surrogates, nothing
// past U+10FFFF. Texts from outside (translations, question sources, saved games) are
// checked with it; StringUtil::toValidUtf8 repairs what fails.
class Utf8 {
  public:
    static bool isValid(const std::string& bytes);
};
