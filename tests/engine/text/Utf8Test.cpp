#include "engine/text/Utf8.h"
#include <gtest/gtest.h>
#include <utility>

TEST(Utf8Test, OnlyWellFormedTextIsValid) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"Quiz", true},
        {"caf\xC3\xA9", true},
        {"\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", true}, // Thai
        {"\xF0\x9F\x8E\x89", true},                     // U+1F389
        {"\xFF", false},
        {"caf\xC3", false},          // cut off
        {"\xE2\x82", false},         // cut off in the middle
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"a\x80"
         "b",
         false}, // stray continuation byte
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Utf8::isValid(text), valid) << testing::PrintToString(std::string(text));
}
