/*
 * Changes case through ICU on the whole string, so the length may change, as when "ß" becomes
 * "SS"; trimming goes to Whitespace.
 */
#include "TextCase.h"
#include "engine/text/Whitespace.h"
#include <unicode/unistr.h>

std::string TextCase::upper(const std::string& utf8) {
    std::string out;
    icu::UnicodeString::fromUTF8(utf8).toUpper().toUTF8String(out);
    return out;
}

std::string TextCase::lower(const std::string& utf8) {
    std::string out;
    icu::UnicodeString::fromUTF8(utf8).toLower().toUTF8String(out);
    return out;
}

std::string TextCase::trim(const std::string& s) {
    return Whitespace::trim(s);
}
