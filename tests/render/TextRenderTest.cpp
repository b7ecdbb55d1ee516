#include "render/RenderFixture.h"
#include "render/TextLayout.h"
#include "render/TextRenderer.h"
#include <algorithm>

namespace {
class TextRenderTest : public RenderFixture {
  protected:
    // The ink of `text` alone, drawn in a 400 x 100 label, as a 0/1 mask of the rect.
    std::vector<uint8_t> glyphMask(const std::string& text) {
        Runtime::resetForTests();
        FrameRenderer::shared().invalidate();
        scene([&](SceneObject& canvas) { label(canvas, "Label", {70, 300, 400, 100}, text, 40); });
        const Texture& f = render();
        std::vector<uint8_t> mask;
        for (int y = 300; y < 400; ++y)
            for (int x = 70; x < 470; ++x)
                mask.push_back(isBackground(f.at(x, y)) ? 0 : 1);
        return mask;
    }
    static int count(const std::vector<uint8_t>& m) {
        int n = 0;
        for (auto v : m)
            n += v;
        return n;
    }
    static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i];
        return n;
    }
};

// A missing glyph draws the same empty box for every letter; real glyphs differ from
// each other, and a word draws more than a single letter.
TEST_F(TextRenderTest, ThaiAndRussianLabelsDrawTheirGlyphs) {
    struct Script {
        const char* name;
        const char* letterA;
        const char* letterB;
        const char* word;
    };
    for (const Script& s :
         {Script{"Thai", "ก", "ษ", "ภาษาไทย"}, Script{"Russian", "Ж", "Я", "Русский"},
          Script{"accented Latin", "ñ", "ő", "Magyar nyelv ő ű"}}) {
        auto a = glyphMask(s.letterA);
        auto b = glyphMask(s.letterB);
        auto word = glyphMask(s.word);
        EXPECT_GT(count(a), 80) << s.name << ": the letter drew nothing";
        EXPECT_GT(differing(a, b), 80)
            << s.name << ": two letters drew the same shape (a missing-glyph box?)";
        EXPECT_GT(count(word), 3 * count(a)) << s.name;
    }
}

// Noto Sans Thai has no Latin digits: a Thai label with numbers takes them from the
// Latin font instead of drawing boxes.
TEST_F(TextRenderTest, MixedThaiAndDigitsDrawEachInItsFont) {
    auto a = glyphMask("ข้อ 12");
    auto b = glyphMask("ข้อ 47");
    auto thaiOnly = glyphMask("ข้อ");
    EXPECT_GT(differing(a, b), 80);
    EXPECT_GT(count(a), count(thaiOnly) + 80);
}

TEST_F(TextRenderTest, LongTextShrinksAndWrapsInsideItsRect) {
    const RectF r{120, 300, 300, 120};
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Which planet is the largest one? ";
    Text* t = nullptr;
    scene([&](SceneObject& canvas) { t = label(canvas, "Question", r, longText, 30); });
    const Texture& f = render();
    EXPECT_GT(ink(r), 2000);
    EXPECT_EQ(ink({r.x - 20, r.y - 20, r.w + 40, 20}), 0) << "ink above the rect";
    EXPECT_EQ(ink({r.x - 20, r.y + r.h, r.w + 40, 20}), 0) << "ink below the rect";
    EXPECT_EQ(ink({r.x - 20, r.y, 20, r.h}), 0) << "ink left of the rect";
    EXPECT_EQ(ink({r.x + r.w, r.y, 20, r.h}), 0) << "ink right of the rect";
    int size = TextRenderer::fittedSize(*t, 300, 120, 1);
    EXPECT_LT(size, 30);
    EXPECT_GE(size, t->minFontSize);
    (void)f;
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextInItsRect) {
    struct Case {
        Text::Align align;
        RectF inked; // part of the 400 x 200 rect that holds the ink
        RectF empty; // part that must stay empty
    };
    for (const Case& c : {Case{Text::Align::TopLeft, {70, 300, 200, 60}, {270, 400, 200, 100}},
                          Case{Text::Align::BottomRight, {270, 440, 200, 60}, {70, 300, 200, 100}},
                          Case{Text::Align::Center, {170, 370, 200, 60}, {70, 300, 400, 50}}}) {
        Runtime::resetForTests();
        FrameRenderer::shared().invalidate();
        scene([&](SceneObject& canvas) {
            label(canvas, "Label", {70, 300, 400, 200}, "Hola", 30)->alignment = c.align;
        });
        render();
        EXPECT_GT(ink(c.inked), 50) << int(c.align);
        EXPECT_EQ(ink(c.empty), 0) << int(c.align);
    }
}

TEST(TextLayoutTest, ThaiBreaksBetweenWordsAndLinesFit) {
    // "Hello" "thank you" with no space between: ICU finds the word boundary.
    TextLayout whole("สวัสดีขอบคุณ", 30, false, true, 0);
    ASSERT_EQ(whole.lines().size(), 1u);
    int width = whole.widest();
    TextLayout wrapped("สวัสดีขอบคุณ", 30, false, true, width * 2 / 3);
    ASSERT_EQ(wrapped.lines().size(), 2u);
    std::string first;
    for (auto& run : wrapped.lines()[0].runs)
        first += run.utf8;
    EXPECT_EQ(first, "สวัสดี");
    for (auto& line : wrapped.lines())
        EXPECT_LE(line.width, width * 2 / 3);
}

TEST(TextLayoutTest, NewlinesAndNoBreakSpaces) {
    TextLayout l("one\ntwo three", 24, false, true, 1000);
    EXPECT_EQ(l.lines().size(), 2u);
    // With room for "xxxxxx 50" but not the "%", a plain space leaves the "%" alone on
    // the next line; a no-break space takes the number along with it.
    int room = TextLayout("xxxxxx 50", 24, false, true, 0).widest() + 1;
    auto linesOf = [&](const std::string& text) {
        std::vector<std::string> out;
        TextLayout layout(text, 24, false, true, room);
        for (auto& line : layout.lines()) {
            std::string s;
            for (auto& run : line.runs)
                s += run.utf8;
            out.push_back(s);
        }
        return out;
    };
    EXPECT_EQ(linesOf("xxxxxx 50 %"), (std::vector<std::string>{"xxxxxx 50", "%"}));
    EXPECT_EQ(linesOf("xxxxxx 50\u00a0%"), (std::vector<std::string>{"xxxxxx", "50\u00a0%"}));
}
} // namespace

// Bytes that look like UTF-8 but name no character (past U+10FFFF) come from outside
// text; they show as replacement marks and the line breaking stays inside its bounds.
TEST(TextLayoutTest, CodePointsBeyondUnicodeWrapSafely) {
    TextLayout l("ab \xF7\xBF\xBF\xBF cd \xF4\x90\x80\x80 ef", 24, false, true, 40);
    EXPECT_GE(l.lines().size(), 2u);
    for (auto& line : l.lines())
        for (auto& run : line.runs)
            EXPECT_EQ(run.utf8.find('\xF7'), std::string::npos);
}

// A word far wider than its line (pasted text, a broken translation) is cut between
// characters: every line fits, every cut line takes as much as fits, nothing is lost.
TEST(TextLayoutTest, AHundredThousandCharacterWordIsCutIntoFullLines) {
    std::string word;
    for (int i = 0; i < 100000; ++i)
        word += char('a' + i % 26);
    const std::string text = "Start " + word + " end";
    const int room = 300;
    TextLayout layout(text, 24, false, true, room);
    const auto& lines = layout.lines();
    ASSERT_GT(lines.size(), 100u);

    std::string joined;
    size_t at = 0; // where the next line starts in `text`
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string s;
        for (const auto& run : lines[i].runs)
            s += run.utf8;
        EXPECT_LE(lines[i].width, room) << "line " << i;
        while (at < text.size() && text[at] == ' ')
            ++at;
        ASSERT_EQ(text.compare(at, s.size(), s), 0) << "line " << i << " is not the next text";
        at += s.size();
        joined += s;
        // A line that ends inside the word could not have taken one more letter.
        if (at < text.size() && text[at] != ' ') {
            EXPECT_GT(TextLayout(s + text[at], 24, false, false, 0).widest(), room) << "line " << i;
        }
    }
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(lines.front().runs.front().utf8, "Start");
    auto letters = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    EXPECT_EQ(letters(joined), letters(text)) << "only spaces at line ends are left out";
}
