/*
 * Pins how strings and numbers are written as JSON text.
 */
#include "engine/text/JsonText.h"
#include <gtest/gtest.h>

TEST(JsonTextTest, QuotesEscapesAndNumbers) {
    EXPECT_EQ(JsonText::quote(""), "\"\"");
    EXPECT_EQ(JsonText::quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonText::quote("l1\nl2\t\x1f"), "\"l1\\nl2\\u0009\\u001f\"");
    EXPECT_EQ(JsonText::quote("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
    EXPECT_EQ(JsonText::number(-2147483648.0, true), "-2147483648");
    // One past the largest 32-bit int, so it falls back to nine significant digits even with the
    // flag set.
    EXPECT_EQ(JsonText::number(2147483648.0, true), "2.14748365e+09");
    EXPECT_EQ(JsonText::number(1.5, false), "1.5");
    EXPECT_EQ(JsonText::number(3, false), "3");
}
