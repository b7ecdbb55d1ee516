// The settings dialog from the main scene's gear: both switches, the language picker and
// the statistics reset, by pointer and by keyboard. A screenshot of it goes to the
// build's screenshots folder.
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/FocusManager.h"
#include "framework/dialogs/DialogSettings.h"
#include "framework/sound/ComponentSo.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "framework/util/Util.h"
#include "frontends/headless/ScriptRunner.h"
#include "render/FrameRenderer.h"
#include "scenes/SceneFixture.h"
#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Opens the settings dialog over a freshly loaded main scene, works it with taps and scripted
// keys, and reads back stored values, sprites and what is active. P is the path prefix of the
// subtree under the object body() returns, so both must follow the dialog's layout. The steps of a
// test build on each other: sound switched off early is still expected off after the reset, and
// the last taps start from the state earlier ones left.
class SettingsDialogTest : public SceneFixture {
  protected:
    void open() {
        rt().loadSceneNow("MainScene");
        // 240 frames: by then the tiles have slid in and a daily gift has been paid, so the coin
        // balance holds still for the comparison around the reset.
        seconds(4);
        tap("Canvas/ButtonSettings");
        frames(2);
        ASSERT_NE(body(), nullptr);
    }
    // Null until the dialog has been built. A closed dialog is still found, so showing or not is
    // read from activeInHierarchy().
    SceneObject* body() {
        SceneObject* dialogs = rt().find("Dialogs");
        return dialogs ? dialogs->findChild("DialogSettings/Body") : nullptr;
    }
    // Gives "" for an object without an image or sprite; the path itself must exist.
    std::string sprite(const std::string& path) {
        auto* img = rt().find(path)->getComponent<Image>();
        return img && img->sprite ? img->sprite->name : "";
    }
    static constexpr const char* P = "Dialogs/DialogSettings/Body/ImageBackground/";
};
} // namespace

TEST_F(SettingsDialogTest, TheGearOpensEverySettingAndEachWorks) {
    open();
    // A fatal assertion inside open() only leaves open(), so the test asks again before it uses
    // body().
    ASSERT_NE(body(), nullptr);
    ASSERT_TRUE(body()->activeInHierarchy());
    std::string sw = std::string(P) + "GridSwitches/";

    // The switches show and flip the same stored values as the top bar's.
    EXPECT_EQ(sprite(sw + "ButtonSound"), "sound_on");
    tap(sw + "ButtonSound");
    EXPECT_FALSE(ComponentSo::isSound());
    EXPECT_EQ(sprite(sw + "ButtonSound"), "sound_off");
    EXPECT_EQ(sprite(sw + "ButtonSpeech"), "speech_off");
    tap(sw + "ButtonSpeech");
    EXPECT_TRUE(TextToSpeechZelvo::instance()->isSound());
    EXPECT_EQ(sprite(sw + "ButtonSpeech"), "speech_on");

    // The reset takes the review and daily statistics and nothing else.
    for (const char* k : {"REVIEW_1", "REVIEW_count", "DAILY_best", "DAILY_streak"})
        Prefs::setInt(k, 5);
    int coins = Prefs::getInt("game_coins", -1);
    tap(std::string(P) + "ButtonReset");
    for (const char* k : {"REVIEW_1", "REVIEW_count", "DAILY_best", "DAILY_streak"})
        EXPECT_FALSE(Prefs::hasKey(k)) << k;
    EXPECT_EQ(Prefs::getInt("game_coins", -1), coins);
    // The sound was switched off above, which stores 0. The default of 1 makes a deleted key fail
    // here as well.
    EXPECT_EQ(Prefs::getInt(ComponentSo::SO, 1), 0);
    ASSERT_NE(rt().findWithTag(Util::TOAST_TAG), nullptr);
    seconds(3);

    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    std::ostringstream out, err;
    ScriptRunner script(out, err);
    script.setRenderer([] { return renderCurrentFrame(); });
    ASSERT_TRUE(script.execute("shot " + (dir / "settings.png").string())) << script.lastError();

    // Language: the settings make way for the picker.
    tap(std::string(P) + "ButtonLanguage");
    frames(2);
    EXPECT_FALSE(body()->activeInHierarchy());
    ASSERT_NE(rt().find("LanguagePicker"), nullptr);
    EXPECT_TRUE(rt().find("LanguagePicker")->activeInHierarchy());
}

TEST_F(SettingsDialogTest, TheKeyboardReachesEveryButtonOfTheDialogAndEscapeCloses) {
    open();
    std::ostringstream out, err;
    ScriptRunner script(out, err);
    std::set<std::string> seen;
    // Focus is noted before each tab, so six rounds give the five buttons and one repeat, which
    // the set absorbs. A sixth stop in the ring would add a name and fail the comparison.
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(FocusManager::focused(), nullptr);
        seen.insert(FocusManager::focused()->sceneObject()->name());
        ASSERT_TRUE(script.execute("key tab")) << script.lastError();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"ButtonSound", "ButtonSpeech", "ButtonLanguage",
                                           "ButtonReset", "ButtonClose"}));
    while (FocusManager::focused()->sceneObject()->name() != "ButtonClose")
        ASSERT_TRUE(script.execute("key tab"));
    ASSERT_TRUE(script.execute("key enter"));
    EXPECT_FALSE(body()->activeInHierarchy());
    // The top bar's switches follow what the dialog changed.
    tap("Canvas/ButtonSettings");
    frames(2);
    tap(std::string(P) + "GridSwitches/ButtonSound");
    tap(std::string(P) + "ButtonClose");
    // Nothing tapped the top bar's own switch, so its sprite shows that it follows the value
    // changed in the dialog.
    EXPECT_EQ(sprite("Canvas/TopBar/ButtonSound"), "sound_off");
    tap("Canvas/ButtonSettings");
    frames(2);
    ASSERT_TRUE(script.execute("key escape"));
    frames(1);
    EXPECT_FALSE(body()->activeInHierarchy());
    EXPECT_EQ(rt().sceneName(), "MainScene");
}
