#include "engine/text/Whitespace.h"
#include <gtest/gtest.h>
#include <utility>

TEST(WhitespaceTest, TrimsAsciiWhiteSpaceAndNoBreakSpacesAtBothEndsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" \t\n\r\f\v", ""},
        {"  ciencia ", "ciencia"},
        {"\xC2\xA0Quiz !\xC2\xA0", "Quiz !"}, // no-break spaces of a translation
        {"a \xC2\xA0 b", "a \xC2\xA0 b"},     // inside stays
        {"\xC2", "\xC2"},                     // half a no-break space is no space
        {"\xD0\xB6 ", "\xD0\xB6"},            // a Cyrillic letter keeps its bytes
        {"x\xC2\xA0\xC2\xA0\n", "x"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Whitespace::trim(in), out) << in;
}
