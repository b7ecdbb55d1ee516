/*
 * Loads the real main scene, opens its menu and dialogs, and compares what the player would see
 * with exact rows of text. Tests store the preferences a dialog depends on before loading the
 * scene, then run a few frames and read the result through the terminal front end. Screenshots are
 * written along the way for people to look at; their pixels are not compared. Where Escape is
 * pressed, the test also checks that the scene is still the main one, because the key must close
 * the top window and not leave the game.
 */
#include "SceneFixture.h"
#include "framework/coins/DailyCoinsManager.h"
#include "framework/crypto/Base64.h"
#include "framework/dialogs/DialogNotification.h"
#include "framework/dialogs/DialogRateUs.h"
#include "framework/menu/ButtonDropdown.h"
#include "frontends/terminal/TerminalScreen.h"
#include "render/FontLibrary.h"
#include "render/FrameRenderer.h"
#include <filesystem>

// The dialogs and the overflow menu on the real main scene: what a window shows (the
// screenshots in build-test/screenshots/) and what the terminal lists.
namespace {
namespace fs = std::filesystem;

class DialogsOnTheMainSceneTest : public SceneFixture {
  protected:
    // The clock is set before the gift is marked as had, so that the mark belongs to the same day
    // the dialogs are tested on.
    void SetUp() override {
        SceneFixture::SetUp();
        WallClock::set(*WallClock::parseIso8601("2026-12-22T12:00:00Z"));
        DailyCoinsManager::saveTicks(); // today's gift is had: no gift toast over the dialogs
    }
    // Without a usable font this returns quietly and the rest of the test still runs. A failed
    // ASSERT here leaves just this helper, not the test that called it.
    void shot(const std::string& name) {
        if (!FontLibrary::shared().usable()) return;
        fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        auto frame = renderCurrentFrame();
        ASSERT_TRUE(frame);
        ASSERT_TRUE(Png::save(*frame, (dir / name).string()));
    }
    // The terminal's rows as "text" or "[text]" for a button, top to bottom.
    std::vector<std::string> terminal() {
        std::vector<std::string> out;
        // Captured afresh on each call, so the rows show the scene as it is now and a test can
        // compare before and after.
        TerminalScreen screen = TerminalScreen::capture();
        for (auto& item : screen.items())
            out.push_back(item.button ? "[" + item.text + "]" : item.text);
        return out;
    }
    // The press needs a frame to be handled before its effect can be checked.
    void key(Key k) {
        Input::press(k);
        frames(1);
    }
    // Returns 0.6 s after the tap, so callers look at a menu that has had time to open.
    void openMenu() {
        tap("Canvas/TopBar/ButtonMenu");
        seconds(0.6);
    }
};

TEST_F(DialogsOnTheMainSceneTest, TheMenuOpensFromTheTopBarAndListsItsSixEntries) {
    rt().loadSceneNow("MainScene");
    frames(2);
    EXPECT_EQ(rt().find("Canvas/TopBar/ButtonMenu")->worldRect().x, 460);
    openMenu();
    ASSERT_TRUE(rt().find("Menu")->getComponent<ButtonDropdown>()->isMenuOpen());
    shot("menu.png");
    // Comparing the whole list also proves that the main scene's own buttons are not listed while
    // the menu is open.
    EXPECT_EQ(terminal(),
              (std::vector<std::string>{"[Share]", "[Rate now]", "[Report a bug]", "[More games]",
                                        "[About]", "[Choose language]"}));
    key(Key::Escape);
    EXPECT_FALSE(rt().find("Menu")->getComponent<ButtonDropdown>()->isMenuOpen());
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(DialogsOnTheMainSceneTest, TheAboutBoxFromTheMenu) {
    rt().loadSceneNow("MainScene");
    frames(2);
    openMenu();
    tap("Menu/VerticalLayout/ButtonAbout");
    seconds(0.6);
    shot("about.png");
    std::vector<std::string> rows = terminal();
    // An ASSERT, because the fixed indices up to 6 below would run past a shorter list.
    ASSERT_EQ(rows.size(), 7u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], "Marlune Quiz");
    EXPECT_EQ(rows[2], "Version");
    EXPECT_EQ(rows[3], MARLUNE_PROJECT_VERSION);
    EXPECT_EQ(rows[5], "Zelvo Games");
    EXPECT_EQ(rows[6], "[OK]");
    key(Key::Escape);
    // The dialog object stays in the scene when closed; its Body is what gets switched off.
    EXPECT_FALSE(rt().find("DialogAbout")->findChild("Body")->activeSelf());
    EXPECT_EQ(rt().sceneName(), "MainScene") << "the key closed the box, not the game";
}

TEST_F(DialogsOnTheMainSceneTest, ChooseLanguageInTheMenuOpensThePicker) {
    rt().loadSceneNow("MainScene");
    frames(2);
    SceneObject* picker = rt().find("DialogChangeLanguage");
    ASSERT_NE(picker, nullptr);
    std::vector<std::string> before = terminal();
    openMenu();
    tap("Menu/VerticalLayout/ButtonLanguage");
    seconds(0.6);
    std::vector<std::string> rows = terminal();
    // Looks for one language by its own name, so adding other languages does not break the test.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "[Català]"), rows.end())
        << ::testing::PrintToString(rows);
    key(Key::Escape);
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(DialogsOnTheMainSceneTest, TheRatePromptWhenItIsDue) {
    // Both values have to be stored before the scene loads, since the prompt is expected within
    // its first two frames.
    Prefs::setInt(DialogRateUs::LAUNCH_COUNT, 7);
    Prefs::setFloat(DialogRateUs::FIRST_LAUNCH, 1.7e9f);
    rt().loadSceneNow("MainScene");
    frames(2);
    ASSERT_TRUE(rt().find("DialogRateUs")->findChild("Body")->activeSelf());
    shot("rate.png");
    const std::string star = "\u2605"; // the five stars read as stars
    // The stars come out without brackets, so the terminal treats them as plain text and lists
    // just the last two rows as buttons.
    EXPECT_EQ(terminal(),
              (std::vector<std::string>{star, star, star, star, star, "Enjoying the game?",
                                        "If you enjoy playing, please take a moment to rate the "
                                        "game. Thanks for your support!",
                                        "[Rate now]", "[No, thanks]"}));
}

TEST_F(DialogsOnTheMainSceneTest, AStoredPromotionWithItsImage) {
    auto art = Png::load(std::string(MARLUNE_PACKAGE_DIR) + "/art/theme_arts.svg");
    ASSERT_TRUE(art);
    // The image is the last of six fields separated by semicolons. Base64 has no semicolon in its
    // alphabet, so the picture cannot split the record.
    std::string image = Base64::encode(Png::encode(*art));
    Prefs::setInt(DialogNotification::KEY_FIRST_OPEN, 1);
    Prefs::setString(DialogNotification::KEY_INFORMATION,
                     "31;3;com.zelvo.artquiz;Art Quiz is here: paint, poetry and music in one "
                     "free quiz!;img31;" +
                         image);
    rt().loadSceneNow("MainScene");
    frames(2);
    ASSERT_TRUE(rt().find("DialogNotification")->findChild("Body")->activeSelf());
    shot("notice.png");
    EXPECT_EQ(terminal(), (std::vector<std::string>{
                              "Art Quiz is here: paint, poetry and music in one free quiz!",
                              "[Download]", "[Later]", "[No, thanks]"}));
    // The rate dialog sits in the same scene and must stay closed while the notice is up.
    EXPECT_FALSE(rt().find("DialogRateUs")->findChild("Body")->activeSelf());
}
} // namespace
