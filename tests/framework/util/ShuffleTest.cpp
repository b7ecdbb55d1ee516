/*
 * Checks that shuffling loses or repeats no element, can produce each possible order, and leaves
 * empty and single lists as they were.
 */
#include "framework/util/StringUtil.h"
#include "support/SpineFixture.h"
#include <algorithm>
#include <set>

namespace {
TEST(ShuffleTest, KeepsTheAnswersAndReachesEveryOrder) {
    const std::vector<std::string> answers{"a", "b", "c", "d"};
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 2000; ++i) {
        auto list = answers;
        StringUtil::shuffleList(list);
        auto sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, answers);
        seen.insert(list);
    }
    // Four different answers have 4 x 3 x 2 x 1 = 24 orders, and 2000 shuffles give each ample
    // chance to turn up.
    EXPECT_EQ(seen.size(), 24u);
}

TEST(ShuffleTest, EmptyAndSingleLists) {
    std::vector<std::string> none;
    StringUtil::shuffleList(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::string> one{"only"};
    StringUtil::shuffleList(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}
} // namespace
