/*
 * Builds small scenes from rectangles, captures them as a terminal screen and compares the
 * captured items, in order, with the expected lines. The fixture's scene builder fills the canvas,
 * and each button it makes records its object name in a shared list, so a test can tell which
 * button a letter pressed. A plain capture deals letters afresh, while captures that share one
 * TerminalKeys keep them from one screen to the next. Translations and picture words are installed
 * globally, so the tests that set them also remove them.
 */
#include "frontends/terminal/TerminalScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontends/terminal/TerminalTexts.h"
#include "support/EngineFixture.h"
#include <functional>

namespace {
class TerminalScreenTest : public EngineFixture {
  protected:
    // Set by the scene builder, so every load points it at the new canvas; tests use it to add
    // objects after the load.
    SceneObject* canvas = nullptr;
    std::vector<std::string> clicks;

    void SetUp() override {
        EngineFixture::SetUp();
        // The builder runs again on each load of "Screen", which gives a test the untouched scene
        // back after it has changed it.
        rt().registerScene("Screen", [this](Runtime& r) {
            canvas = r.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->setRect(0, 0, 540, 960);
            canvas->addComponent<Image>()->color = Color::rgb(0x1F, 0x2A, 0x4D);
            text(*canvas, "Question", {24, 100, 492, 100}, "Which is the largest planet?");
            // Two answers side by side, two below; added out of reading order.
            button(*canvas, "Answer4", {280, 500, 236, 80}, "Saturn");
            button(*canvas, "Answer3", {24, 500, 236, 80}, "Mars");
            button(*canvas, "Answer1", {24, 400, 236, 80}, "Jupiter");
            button(*canvas, "Answer2", {280, 405, 236, 80}, "Venus");
            // Without a label the button gets no Text child, so the screen has to name it from its
            // object: "ButtonSound" reads as "Sound".
            button(*canvas, "ButtonSound", {24, 800, 64, 64}, "");
            // Fully transparent, so it must not turn up among the captured items.
            text(*canvas, "Hidden", {24, 900, 200, 30}, "invisible")->color = Color::clear();
        });
        ASSERT_TRUE(rt().loadSceneNow("Screen"));
    }
    // Returns the component so that the caller can still change its colour or font size.
    Text* text(SceneObject& parent, const std::string& name, RectF r, const std::string& s) {
        SceneObject* o = parent.createChild(name);
        o->setRect(r.x, r.y, r.w, r.h);
        auto* t = o->addComponent<Text>();
        t->text = s;
        return t;
    }
    // The listener keeps its own copy of the name, since the parameter is gone by the time of a
    // click. The label's rectangle starts at 0, 0 because it is relative to the button, which it
    // fills.
    Button* button(SceneObject& parent, const std::string& name, RectF r,
                   const std::string& label) {
        SceneObject* o = parent.createChild(name);
        o->setRect(r.x, r.y, r.w, r.h);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        b->addListener([this, name] { clicks.push_back(name); });
        if (!label.empty()) text(*o, "Text", {0, 0, r.w, r.h}, label);
        return b;
    }
    // Flattens each item to one string for comparing: "a:Jupiter" for a button with the letter a,
    // plain "Jupiter" when the key is zero.
    static std::vector<std::string> texts(const TerminalScreen& s) {
        std::vector<std::string> out;
        for (auto& i : s.items())
            out.push_back(i.key ? std::string(1, i.key) + ":" + i.text : i.text);
        return out;
    }
};

TEST_F(TerminalScreenTest, TextsAndButtonsInReadingOrderWithKeys) {
    TerminalScreen s = TerminalScreen::capture();
    EXPECT_EQ(texts(s), (std::vector<std::string>{"Which is the largest planet?", "a:Jupiter",
                                                  "b:Venus", "c:Mars", "d:Saturn", "e:Sound"}));
    auto rows = s.rows();
    // The question, two rows of answers and the sound button make four; the transparent text adds
    // none.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].size(), 2u) << "answers five units apart share a row";
}

TEST_F(TerminalScreenTest, AKeyTapsItsButton) {
    TerminalScreen s = TerminalScreen::capture();
    EXPECT_TRUE(s.press('b'));
    EXPECT_EQ(clicks, std::vector<std::string>{"Answer2"});
    // Five buttons hold a to e, so z belongs to nobody: the press reports false and no click is
    // added.
    EXPECT_FALSE(s.press('z'));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TerminalScreenTest, DisabledButtonsShowWithoutAKey) {
    rt().find("Answer1")->getComponent<Button>()->setInteractable(false);
    TerminalScreen s = TerminalScreen::capture();
    EXPECT_EQ(texts(s)[1], "Jupiter");
    // This capture has no earlier letters to keep, so the locked first answer takes none and a
    // goes to the next button.
    EXPECT_EQ(texts(s)[2], "a:Venus");
}

TEST_F(TerminalScreenTest, AnOpenDialogHidesTheSceneBehindIt) {
    SceneObject* dim = canvas->createChild("Dim");
    dim->setRect(0, 0, 540, 960);
    // Half transparent, yet it covers the whole 540 by 960 canvas and was added last, so what lies
    // behind it must neither be listed nor use up letters: OK gets a.
    dim->addComponent<Image>()->color = Color::rgb(0, 0, 0, 160);
    text(*dim, "Message", {40, 300, 460, 100}, "Not enough coins");
    button(*dim, "ButtonOk", {170, 500, 200, 80}, "OK");
    TerminalScreen s = TerminalScreen::capture();
    EXPECT_EQ(texts(s), (std::vector<std::string>{"Not enough coins", "a:OK"}));
}

// A letter the player has read keeps meaning the same button: after a 50:50 or a
// locked answer the others keep their letters, the hidden and the locked ones ignore
// theirs, and a letter only goes to another button once its own has left the screen.
TEST_F(TerminalScreenTest, AButtonKeepsItsLetterWhileItIsOnScreen) {
    // Carries the letters from one capture to the next, so every capture in this test has to be
    // given this same object.
    TerminalKeys keys(TerminalScreen::keyOrder());
    auto shown = [&] { return texts(TerminalScreen::capture(keys)); };
    auto find = [&](const char* name) { return rt().find(name); };
    using Texts = std::vector<std::string>;
    const Texts first{
        "Which is the largest planet?", "a:Jupiter", "b:Venus", "c:Mars", "d:Saturn", "e:Sound"};
    EXPECT_EQ(shown(), first);

    struct Step {
        const char* what;
        std::function<void()> change;
        Texts expected;
        char press;
        const char* clicked; // nullptr: the letter is ignored
    };
    // The steps run in order on one scene and one set of letters, so each starts from what the
    // earlier ones left. Moving or removing one changes what the later ones should expect.
    const Step steps[] = {
        {"the 50:50 locks two answers",
         [&] {
             find("Answer2")->getComponent<Button>()->setInteractable(false);
             find("Answer3")->getComponent<Button>()->setInteractable(false);
         },
         {"Which is the largest planet?", "a:Jupiter", "Venus", "Mars", "d:Saturn", "e:Sound"},
         'b',
         nullptr},
        {"the old letter of a removed answer",
         [] {},
         {"Which is the largest planet?", "a:Jupiter", "Venus", "Mars", "d:Saturn", "e:Sound"},
         'c',
         nullptr},
        {"the letters after them did not shift",
         [] {},
         {"Which is the largest planet?", "a:Jupiter", "Venus", "Mars", "d:Saturn", "e:Sound"},
         'd',
         "Answer4"},
        {"a hidden button ignores its letter",
         [&] { find("Answer1")->setActive(false); },
         {"Which is the largest planet?", "Venus", "Mars", "d:Saturn", "e:Sound"},
         'a',
         nullptr},
        {"and has it back when shown",
         [&] { canvas->findChild("Answer1")->setActive(true); },
         {"Which is the largest planet?", "a:Jupiter", "Venus", "Mars", "d:Saturn", "e:Sound"},
         'a',
         "Answer1"},
        {"a new button takes a letter nobody holds",
         [&] {
             // Lies above the sound button (700 against 800) but gets f, not e: a to e are all
             // held, b and c by the two locked answers.
             button(*canvas, "ButtonReport", {24, 700, 492, 64}, "Report");
         },
         {"Which is the largest planet?", "a:Jupiter", "Venus", "Mars", "d:Saturn", "f:Report",
          "e:Sound"},
         'f',
         "ButtonReport"},
        {"a button that left the screen frees its letter",
         [&] {
             // No capture happens between this removal and the new button, so the next capture has
             // to free d and deal it out again at once. Next cannot get b or c, as Venus and Mars
             // are still on screen.
             rt().destroy(find("Answer4"));
             frames(1);
             button(*canvas, "ButtonNext", {24, 600, 492, 64}, "Next");
         },
         {"Which is the largest planet?", "a:Jupiter", "Venus", "Mars", "d:Next", "f:Report",
          "e:Sound"},
         'd',
         "ButtonNext"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(shown(), step.expected);
        // Leaves only this step's press in the list.
        clicks.clear();
        // A second capture of the unchanged scene; it must give the same letters as the one just
        // compared.
        TerminalScreen s = TerminalScreen::capture(keys);
        EXPECT_EQ(s.press(step.press), step.clicked != nullptr);
        EXPECT_EQ(clicks, step.clicked ? std::vector<std::string>{step.clicked}
                                       : std::vector<std::string>{});
    }

    // A new scene is a new screen: its letters start again in reading order.
    ASSERT_TRUE(rt().loadSceneNow("Screen"));
    // Still uses the same keys object, which last held d for Next and f for Report.
    EXPECT_EQ(shown(), first);
}

TEST_F(TerminalScreenTest, ItsOwnTextsReadInThePlayersLanguage) {
    // The destructor removes the translation however the test ends, since the function is global
    // and would otherwise change the texts of later tests.
    struct Uninstall {
        ~Uninstall() { TerminalTexts::setTranslate(nullptr); }
    } uninstall;
    EXPECT_EQ(TerminalTexts::text("terminal_help", "Esc back"), "Esc back") << "English without";
    TerminalTexts::setTranslate([](const std::string& tag) -> std::string {
        if (tag == "sound") return "Звук";
        if (tag == "terminal_help") return "Esc назад";
        return tag; // not in the table
    });
    EXPECT_EQ(TerminalTexts::text("terminal_help", "Esc back"), "Esc назад");
    // The function hands this tag back unchanged, which counts as no translation, so the English
    // passed in is used.
    EXPECT_EQ(TerminalTexts::text("terminal_more_below", "more below"), "more below");
    // A picture-only button is named by its object; the name reads translated.
    TerminalScreen s = TerminalScreen::capture();
    // The sound button is lowest on the canvas, so it comes last.
    EXPECT_EQ(texts(s).back(), "e:Звук");
}

// Needs no scene. "ButtonNextQuestion" loses its prefix, splits at the capital and keeps only its
// first letter large; a name that leaves no words falls back to "Button".
TEST(TerminalLabelTest, LabelsFromNames) {
    EXPECT_EQ(TerminalScreen::labelFromName("ButtonNextQuestion"), "Next question");
    EXPECT_EQ(TerminalScreen::labelFromName("sound_on"), "Sound on");
    EXPECT_EQ(TerminalScreen::labelFromName("Button"), "Button");
    EXPECT_EQ(TerminalScreen::labelFromName(""), "Button");
}
} // namespace

namespace {
// Where no picture can be drawn, a label reads beside its value and a picture that means
// something reads as its words: "Level 3/10", "Coins 250", a theme's name before its
// score, a star that fills an empty one; a decoration says nothing.
TEST_F(TerminalScreenTest, CaptionsAndPicturesReadBesideTheirValues) {
    struct Uninstall {
        ~Uninstall() { TerminalTexts::setPictureText(nullptr); }
    } uninstall;
    // Only coin sets the second field: it reads as "Coins" beside the 250, while the lone
    // FlyingCoin is left out. An unlisted sprite such as circle gets empty words and is not shown.
    TerminalTexts::setPictureText([](const std::string& sprite) -> TerminalTexts::PictureWords {
        if (sprite == "coin") return {"Coins", true};
        if (sprite == "star") return {"*"};
        if (sprite == "star_empty") return {"o"};
        if (sprite == "theme_arts") return {"Arts"};
        return {};
    });
    // The sprite carries only a name, which is all the word lookup goes by.
    auto picture = [&](SceneObject& parent, const char* name, RectF r, const char* sprite) {
        SceneObject* o = parent.createChild(name);
        o->setRect(r.x, r.y, r.w, r.h);
        auto s = std::make_shared<Sprite>();
        s->name = sprite;
        o->addComponent<Image>()->sprite = s;
        return o->getComponent<Image>();
    };
    // The builder refers to this test's local helper, so the scene may only be loaded while the
    // test runs.
    rt().registerScene("Values", [&](Runtime& r) {
        canvas = r.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->setRect(0, 0, 540, 960);
        SceneObject* top = canvas->createChild("TopBar");
        top->setRect(0, 0, 540, 96);
        // The small caption spans 16 to 44 and the larger value starts at 42, at the same left
        // edge; stacked like this they must join as "Level 3/10".
        text(*top, "LabelLevel", {170, 16, 200, 28}, "Level")->fontSize = 16;
        text(*top, "TextLevel", {170, 42, 200, 40}, "3/10")->fontSize = 28;
        SceneObject* coins = top->createChild("Coins");
        coins->setRect(382, 24, 134, 56);
        picture(*coins, "Coin", {8, 8, 40, 40}, "coin");
        text(*coins, "TextCoins", {56, 0, 70, 56}, "250");
        SceneObject* tile = canvas->createChild("Tile");
        tile->setRect(24, 300, 200, 64);
        picture(*tile, "Icon", {6, 14, 36, 36}, "theme_arts");
        text(*tile, "Score", {44, 0, 150, 64}, "1920");
        SceneObject* star = canvas->createChild("Star");
        star->setRect(24, 500, 80, 80);
        picture(*star, "Empty", {0, 0, 80, 80}, "star_empty");
        // Covers the empty star exactly, so the pair reads as one "*" and not as "o" and "*".
        picture(*star, "Fill", {0, 0, 80, 80}, "star");
        SceneObject* star2 = canvas->createChild("Star2");
        star2->setRect(120, 500, 80, 80);
        picture(*star2, "Empty", {0, 0, 80, 80}, "star_empty");
        Image* unfilled = picture(*star2, "Fill", {0, 0, 80, 80}, "star");
        unfilled->type = Image::Type::Filled;
        // With nothing filled in, the upper star shows nothing and the empty one below it is read
        // as "o".
        unfilled->setFillAmount(0);
        picture(*canvas, "Swirl", {24, 700, 200, 200}, "circle");
        picture(*canvas, "FlyingCoin", {300, 700, 40, 40}, "coin"); // beside no value
    });
    ASSERT_TRUE(rt().loadSceneNow("Values"));
    EXPECT_EQ(texts(TerminalScreen::capture()),
              (std::vector<std::string>{"Level 3/10", "Coins 250", "Arts 1920", "*", "o"}));
}
} // namespace
