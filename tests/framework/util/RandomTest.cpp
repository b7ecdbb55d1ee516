/*
 * Checks that one seed fixes the whole run of draws, since numbers, list order and letters are
 * drawn one after another and compared as a single list of strings.
 */
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Every kind of draw the game makes, in one go.
std::vector<std::string> draws() {
    std::vector<std::string> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(std::to_string(Random::between(1, 6)));
    std::vector<std::string> answers = {"a", "b", "c", "d"};
    StringUtil::shuffleList(answers);
    out.insert(out.end(), answers.begin(), answers.end());
    out.push_back(StringUtil::GetLetterRandom());
    return out;
}
} // namespace

TEST(RandomTest, TheSameSeedGivesTheSameDrawsAndSaysWhichSeedItWas) {
    // Includes both ends of the 32-bit range, so zero has to work as a seed like the others.
    for (uint32_t seed : {0u, 1u, 4242u, 4294967295u}) {
        Random::seed(seed);
        EXPECT_EQ(Random::currentSeed(), seed);
        std::vector<std::string> first = draws();
        Random::seed(seed);
        EXPECT_EQ(draws(), first) << "seed " << seed;
    }
    Random::seed(1);
    std::vector<std::string> one = draws();
    Random::seed(2);
    EXPECT_NE(draws(), one);
}

TEST(RandomTest, BetweenStaysInsideBothEnds) {
    Random::seed(7);
    bool low = false, high = false;
    for (int i = 0; i < 500; ++i) {
        int v = Random::between(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        low |= v == -2;
        high |= v == 2;
    }
    // Both flags are needed to show that the upper end is included too: if it were left out,
    // `high` would stay false.
    EXPECT_TRUE(low && high);
    EXPECT_EQ(Random::between(3, 3), 3);
}
