/*
 * Checks that answers written through record can be read back with load, that damaged stored lines
 * are dropped, and that clear leaves other preferences alone. The entries live in Prefs, one text
 * per level under AnswerReview::key(level), so the tests can go round record and plant bad values
 * there directly. The stored text is a row of tab-separated fields that starts with a version and
 * the level.
 */
#include "game/review/AnswerReview.h"
#include "engine/prefs/PreferencesStore.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

namespace {
class AnswerReviewTest : public EngineFixture {};

using Entry = AnswerReview::Entry;

TEST_F(AnswerReviewTest, EveryKindOfAnswerComesBackAsItWasStored) {
    // The levels run 1, 2, 10, 5, 3 on purpose, so the order check at the end can tell sorting
    // from plain storage order.
    const Entry cases[] = {
        {1, "Which planet is red?", "Mars", "Mars", 4, 920, false, false},
        {2, "Capital of Peru?", "Quito", "Lima", 11, 0, false, true},
        {10, "Largest ocean?", "", "Pacific", 30, 0, true, false},
        {5, "Tabs\tand\nbreaks", "a\tb", "c\rd", 0, 1000, true, true},
        {3, "", "", "", 0, -200, false, false},
    };
    for (const Entry& e : cases) {
        AnswerReview::record(e);
        auto back = AnswerReview::decode(AnswerReview::encode(e));
        ASSERT_TRUE(back) << e.question;
        Entry cleaned = e;
        // Tabs separate the stored fields, so a tab or line break inside a text comes back as one
        // space: "a\tb" returns as "a b", with its length unchanged.
        for (std::string* s : {&cleaned.question, &cleaned.pick, &cleaned.right})
            for (char& c : *s)
                if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        EXPECT_EQ(*back, cleaned) << e.question;
    }
    // This reads what the record calls in the loop stored; the encode and decode round trip above
    // leaves nothing in the store.
    auto all = AnswerReview::load();
    ASSERT_EQ(all.size(), 5u);
    // Level order, whatever the order of writing.
    std::vector<int> levels;
    for (auto& e : all)
        levels.push_back(e.level);
    // The order is numeric: sorting the levels as text would put 10 before 2.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 5, 10}));
}

TEST_F(AnswerReviewTest, DamagedLinesAreLeftOutAndNothingElse) {
    // One sound entry shows that the damage at the other levels does not cost the good one.
    AnswerReview::record({1, "Good", "a", "a", 3, 940, false, false});
    const std::pair<int, std::string> damaged[] = {
        {2, ""},
        {3, "garbage"},
        {4, "2\t4\tq\ta\tb\t1\t2\t"},           // an unknown version
        {5, "1\t6\tq\ta\tb\t1\t2\t"},           // another level's line
        {6, "1\t6\tq\ta\tb\tx\t2\t"},           // seconds not a number
        {7, "1\t7\tq\ta\tb\t1\t2\tZ"},          // an unknown mark
        {8, "1\t8\tq\ta\tb\t1\t2"},             // a field short
        {9, "1\t99999999999\tq\ta\tb\t1\t2\t"}, // a level beyond any int
    };
    // Written straight to the store, since record would produce well-formed lines. The line under
    // key 5 names level 6, so the level in the text has to match the key it was read from.
    for (auto& [level, line] : damaged)
        Prefs::setString(AnswerReview::key(level), line);
    Prefs::setInt(AnswerReview::key(10), 5); // not even a text
    auto all = AnswerReview::load();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].question, "Good");
}

TEST_F(AnswerReviewTest, ClearRemovesTheReviewAndOnlyIt) {
    Prefs::setInt("POINTS_TEMA_GAME1en", 3000);
    for (int level = 1; level <= 10; ++level)
        AnswerReview::record({level, "q", "a", "b", 1, 0, false, false});
    // Level 11 lies past the last level, 10, and record must drop it without writing a key.
    AnswerReview::record({11, "beyond the game", "a", "b", 1, 0, false, false});
    EXPECT_FALSE(Prefs::hasKey(AnswerReview::key(11)));
    AnswerReview::clear();
    EXPECT_TRUE(AnswerReview::load().empty());
    for (int level = 1; level <= 10; ++level)
        EXPECT_FALSE(Prefs::hasKey(AnswerReview::key(level)));
    EXPECT_EQ(Prefs::getInt("POINTS_TEMA_GAME1en"), 3000);
}
} // namespace
