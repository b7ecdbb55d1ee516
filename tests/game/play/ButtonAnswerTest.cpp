/*
 * Checks that an answer button stays readable and shows the right mark in the looks it can take.
 * One test drives a real button through its setters and measures the contrast of the colours it
 * ends up with; the other measures the style's colour pairs directly, without a scene. Both rest
 * on the contrast formula worked out here, which the last two expectations check at its two
 * extremes.
 */
#include "game/play/ButtonAnswer.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "support/EngineFixture.h"
#include <cmath>
#include <functional>

namespace {
// Relative luminance and contrast ratio as WCAG 2 defines them.
double channel(float c) {
    // Undoes the sRGB curve for a component from 0 to 1: a straight line near black, a power above
    // it. Both ends stay put, 0 at 0 and 1 at 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const Color& c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(const Color& a, const Color& b) {
    double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The WCAG level AA minimum for text of normal size.
constexpr double AA = 4.5;

class ButtonAnswerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR); // the marks' pictures
    }
    ButtonAnswer* make() {
        SceneObject* o = rt().createObject("buttonAnswer1");
        o->addComponent<Image>()->color = Style::CARD;
        o->addComponent<Button>();
        auto* a = o->addComponent<ButtonAnswer>();
        a->text = o->createChild("Text")->addComponent<Text>();
        a->text->color = Style::LABEL_DARK;
        SceneObject* m = o->createChild("Mark");
        a->mark = m->addComponent<Image>();
        // The mark starts hidden, so a look that shows one must have switched it on itself.
        m->setActive(false);
        a->colorNormal = Style::CARD;
        a->colorValidate = Style::ANSWER_VALIDATE;
        a->colorCorrect = Style::ANSWER_CORRECT;
        a->colorIncorrect = Style::ANSWER_INCORRECT;
        a->colorInteractable = Style::ANSWER_REMOVED;
        return a;
    }
};
} // namespace

// Every look an answer takes keeps its caption readable, and the verdict looks carry
// their mark: a check on the right answer, a cross on a wrong pick.
TEST_F(ButtonAnswerTest, EveryLookKeepsItsCaptionReadableAndTheVerdictsCarryAMark) {
    struct Case {
        const char* look;
        std::function<void(ButtonAnswer*)> set;
        const char* mark; // "" for none
    };
    const Case cases[] = {
        {"normal", [](ButtonAnswer* a) { a->setNormal(); }, ""},
        {"validate", [](ButtonAnswer* a) { a->setValidate(); }, ""},
        {"normal again", [](ButtonAnswer* a) { a->setNormalInteractable(); }, ""},
        {"correct", [](ButtonAnswer* a) { a->setCorrect(); }, "mark_right"},
        {"incorrect", [](ButtonAnswer* a) { a->setINCorrect(); }, "mark_wrong"},
        {"correct over incorrect",
         [](ButtonAnswer* a) {
             // A second verdict on the same button must replace the first one's mark, not leave
             // the cross standing.
             a->setINCorrect();
             a->setCorrect();
         },
         "mark_right"},
        {"removed", [](ButtonAnswer* a) { a->setColorInteractable(); }, ""},
        {"back to normal after a verdict",
         [](ButtonAnswer* a) {
             a->setCorrect();
             a->setNormal();
         },
         ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new button, so no colour or mark carries over from the case before.
        ButtonAnswer* a = make();
        c.set(a);
        Color face = a->getComponent<Image>()->color;
        // Both colours are read back from the button after the change, so a look that changes the
        // face but forgets the caption is caught.
        EXPECT_GE(contrast(a->text->color, face), AA) << c.look;
        bool shown = a->mark->sceneObject()->activeSelf();
        // The first character of an empty string is the terminating zero, so "" means that no mark
        // may be shown.
        EXPECT_EQ(shown, *c.mark != 0) << c.look;
        if (shown) {
            // Stops the test before a missing picture would be dereferenced on the next line.
            ASSERT_TRUE(a->mark->sprite) << c.look;
            EXPECT_EQ(a->mark->sprite->name, c.mark) << c.look;
        }
    }
}

TEST(ButtonContrast, EveryAnswerStateAndThemeButtonReadsAtLeastAtAA) {
    struct Pair {
        const char* what;
        Color label, face;
    };
    std::vector<Pair> pairs = {
        {"normal", Style::LABEL_DARK, Style::CARD},
        {"validate amber", Style::LABEL_DARK, Style::ANSWER_VALIDATE},
        {"correct green", Style::LABEL_ON_COLOR, Style::ANSWER_CORRECT},
        {"incorrect red", Style::LABEL_ON_COLOR, Style::ANSWER_INCORRECT},
        {"removed grey", Style::LABEL_REMOVED, Style::ANSWER_REMOVED},
    };
    for (int theme = 1; theme <= 7; ++theme)
        pairs.push_back(
            {Style::themeKey(theme), Style::themeLabel(theme), Style::themeColor(theme)});
    for (const Pair& p : pairs)
        EXPECT_GE(contrast(p.label, p.face), AA) << p.what;
    // The formula itself: black on white is the full 21:1, a colour on itself 1:1.
    EXPECT_NEAR(contrast(Color::rgb(0, 0, 0), Color::rgb(255, 255, 255)), 21.0, 1e-6);
    EXPECT_NEAR(contrast(Style::ANSWER_CORRECT, Style::ANSWER_CORRECT), 1.0, 1e-9);
}
