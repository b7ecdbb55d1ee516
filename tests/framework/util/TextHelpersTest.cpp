/*
 * Checks the small text helpers against edge cases: capitals and final dots, character counts,
 * shuffling, random letters and the label of a button.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/util/StringUtil.h"
#include "support/EngineFixture.h"
#include <set>

namespace {

class TextHelpersTest : public EngineFixture {};

TEST_F(TextHelpersTest, FirstCapitalAndFinalDots) {
    // Capitalising changes the first character alone and trims nothing, so leading spaces leave
    // the word as it is. Removing the final dot also trims the spaces around the word and takes
    // one or two dots, but keeps an ellipsis of three. The accented and Cyrillic rows take several
    // bytes per letter, so working on the first byte would fail.
    struct Case {
        std::string in, capital, noDot;
    } cases[] = {
        {"", "", ""},
        {"paris", "Paris", "paris"},
        {"  word.  ", "  word.  ", "word"},
        {"word..", "Word..", "word"},
        {"word...", "Word...", "word..."},
        {"élan.", "Élan.", "élan"},
        {"ёлка", "Ёлка", "ёлка"},
        {"1492.", "1492.", "1492"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::firtsCapital(c.in), c.capital) << c.in;
        EXPECT_EQ(StringUtil::deleteFinalDOT(c.in), c.noDot) << c.in;
    }
}

TEST_F(TextHelpersTest, CountOneCharacter) {
    EXPECT_EQ(StringUtil::Count("banana", "a"), 3);
    // A search text that is not exactly one character gives 0, even where it occurs. The ñ below
    // is one character although UTF-8 stores it in two bytes.
    EXPECT_EQ(StringUtil::Count("banana", "an"), 0);
    EXPECT_EQ(StringUtil::Count("banana", ""), 0);
    EXPECT_EQ(StringUtil::Count("año ñu", "ñ"), 2);
}

TEST_F(TextHelpersTest, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
    std::vector<int> empty, one{7};
    StringUtil::Shuffle(empty);
    StringUtil::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        auto v = many;
        StringUtil::Shuffle(v);
        // Compared as multisets, which ignore order but still notice a lost or doubled element.
        EXPECT_EQ(std::multiset<int>(v.begin(), v.end()),
                  std::multiset<int>(many.begin(), many.end()));
        orders.insert(v);
    }
    EXPECT_GT(orders.size(), 1u);

    std::set<char> letters;
    for (int i = 0; i < 2000; ++i) {
        std::string l = StringUtil::GetLetterRandom();
        ASSERT_EQ(l.size(), 1u);
        ASSERT_TRUE(l[0] >= 'a' && l[0] <= 'z');
        letters.insert(l[0]);
    }
    EXPECT_EQ(letters.size(), 26u);
}

TEST_F(TextHelpersTest, ButtonText) {
    rt().registerScene("S", [](Runtime& r) {
        SceneObject* b = r.createObject("Button");
        b->addComponent<Button>();
        b->createChild("Label")->addComponent<Text>()->text = "Play";
        // This button has no child with a Text, so its label comes back empty and an error is
        // logged.
        r.createObject("Bare")->addComponent<Button>();
    });
    rt().loadSceneNow("S");
    EXPECT_EQ(StringUtil::getButtonText(*rt().find("Button")->getComponent<Button>()), "Play");
    LogCapture log;
    EXPECT_EQ(StringUtil::getButtonText(*rt().find("Bare")->getComponent<Button>()), "");
    EXPECT_TRUE(log.contains(Log::Level::Error, "text == null"));
}
} // namespace
