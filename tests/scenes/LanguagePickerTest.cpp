/*
 * Drives the language picker, the speech switch and the reading aloud through the live scenes,
 * with a recording speech bridge in place of a real voice. Most tests store their preferences
 * first, load a scene, act by tap or direct click, then compare labels, button tints, the flag and
 * the recorded speech calls. The order matters: a preference set before the load is what the scene
 * starts from, and clearing the recorded calls just before an action leaves that action's calls
 * alone in the list. The last test starts the built binary as a separate process and checks pixels
 * in the pictures it saves.
 */
#include "SceneFixture.h"
#include "engine/image/Texture.h"
#include "framework/i18n/DialogChangeLanguage.h"
#include "framework/i18n/TextScript.h"
#include "framework/tts/SilentSpeechBridge.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "framework/ui/UiKit.h"
#include "framework/util/ColorUtil.h"
#include "framework/util/StringUtil.h"
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

// The language picker over the main scene, the speech switch beside it, and the game and
// results screens reading aloud.
namespace {
using Calls = std::vector<std::string>;

// Both pointers are borrowed. The installed bridge owns what speech points at, and dialog belongs
// to the loaded scene, so a test that loads another scene must not go on using it.
class LanguagePickerTest : public SceneFixture {
  protected:
    // The raw pointer is taken before the move, since b is empty afterwards. The voice list mixes
    // a bare code (ca) with regional ones, so the tests can see a language code being matched to a
    // voice: th gives th-TH, en gives en-GB.
    void SetUp() override {
        SceneFixture::SetUp();
        auto b = std::make_unique<SilentSpeechBridge>();
        b->voices = {"ca", "ru-RU", "th-TH", "es-ES", "en-GB"};
        speech = b.get();
        TextToSpeechBridge::install(std::move(b));
    }
    // The scene goes first, while the bridge is still installed; after the reset, speech must not
    // be used.
    void TearDown() override {
        SceneFixture::TearDown();
        TextToSpeechBridge::resetForTests();
    }
    // The ASSERT leaves this helper and not the calling test, so a missing dialog is reported here
    // but the test carries on.
    void openMain() {
        rt().loadSceneNow("MainScene");
        frames(2);
        dialog = rt().find("DialogChangeLanguage")->getComponent<DialogChangeLanguage>();
        ASSERT_NE(dialog, nullptr);
    }
    // The object two levels above the grid. Its own active flag is what the tests read as picker
    // open or closed.
    SceneObject* body() { return dialog->gridLayout.get()->parent()->parent(); }
    // The code of the one tinted button, "" when none or several are tinted.
    std::string tinted() {
        // Relies on languageButtons() and languages() running in parallel: button i stands for
        // language i. A button without the tint must be exactly white, so a half-restored colour
        // fails here even when one button is rightly tinted. With two tinted, found holds the
        // later code, but the count of 2 turns the answer into "".
        std::string found;
        int count = 0;
        const auto& buttons = dialog->languageButtons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            Color c = buttons[i]->colors.normal;
            if (c == dialog->colorActualLanguage) {
                found = dialog->languages()[i].idiomaID;
                ++count;
            } else {
                EXPECT_EQ(c, Color::white()) << dialog->languages()[i].idiomaID;
            }
        }
        return count == 1 ? found : "";
    }
    std::string flagShown() {
        auto& s = rt().find("Canvas/TopBar/ButtonLanguage")->getComponent<Image>()->sprite;
        return s ? s->name : "";
    }
    // Every text on screen, the tints and the flag: what the player sees.
    std::vector<std::string> visible() {
        // The result is compared as an ordered list, so two snapshots match when the same objects
        // come back in the same order with the same text and colours.
        std::vector<std::string> out;
        for (Text* t : rt().findObjectsOfType<Text>())
            out.push_back(t->sceneObject()->path() + "=" + t->text);
        for (Button* b : dialog->languageButtons())
            out.push_back(b->sceneObject()->name() + ":" + ColorUtil::colorToHex(b->colors.normal));
        out.push_back(flagShown());
        return out;
    }
    // Clicks the component directly instead of tapping at a screen position, so it does not depend
    // on the button being on top. The one frame afterwards lets the change take effect before the
    // checks.
    void pick(const std::string& code) {
        rt().find("LanguagePicker/Card/Grid/ButtonLanguage_" + code)
            ->getComponent<Button>()
            ->click();
        frames(1);
    }
    SilentSpeechBridge* speech = nullptr;
    DialogChangeLanguage* dialog = nullptr;
};

TEST_F(LanguagePickerTest, TheFourteenLanguagesInTheirOrderWithTheirNamesAndFlags) {
    openMain();
    const char* codes[] = {"es", "en", "fr", "it", "de", "pt", "ru",
                           "hu", "ca", "ro", "pl", "nl", "th", "no"};
    const char* names[] = {"Español",
                           "English",
                           "Français",
                           "Italiano",
                           "Deutsch",
                           "Portugues",
                           "P\u0443\u0441\u0441\u043a\u0438\u0439",
                           "Magyar",
                           "Català",
                           "Românesc",
                           "Polski",
                           "Nederlands",
                           "ไทย",
                           "Norsk"};
    // These three sizes are asserted, not just expected, because the loop below indexes all the
    // lists up to 13.
    ASSERT_EQ(dialog->languages().size(), 14u);
    ASSERT_EQ(dialog->languageButtons().size(), 14u);
    ASSERT_EQ(dialog->banderas.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(dialog->languages()[i].idiomaID, codes[i]);
        EXPECT_EQ(dialog->languages()[i].idiomaText, names[i]);
        Button* b = dialog->languageButtons()[i];
        EXPECT_EQ(b->sceneObject()->name(), std::string("ButtonLanguage_") + codes[i]);
        EXPECT_EQ(UiKit::caption(b)->text, names[i]);
        EXPECT_EQ(b->sceneObject()->findChild("Flag")->getComponent<Image>()->sprite->name,
                  std::string("flag_") + codes[i]);
        EXPECT_EQ(dialog->banderas[i]->name, std::string("flag_") + codes[i]);
        // The sprite's name alone would not show that there is a picture behind it, so the file on
        // disk is checked too. The first-letter check after the loop works on bytes: the
        // look-alike Cyrillic capital takes two bytes in UTF-8, and neither equals 'P'.
        EXPECT_TRUE(std::filesystem::exists(dialog->banderas[i]->path)) << codes[i];
    }
    // The Russian name starts with the Latin capital P.
    EXPECT_EQ(dialog->languages()[6].idiomaText[0], 'P');
}

TEST_F(LanguagePickerTest, CatalanStoredTintsItsButtonAndShowsItsNameAndFlag) {
    Prefs::setString(Idioma::IDIOMA, "ca");
    openMain();
    EXPECT_FALSE(body()->activeSelf()); // hidden until the flag is clicked
    EXPECT_EQ(flagShown(), "flag_ca");
    EXPECT_EQ(dialog->textIdioma.get()->text, "Català");
    tap("Canvas/TopBar/ButtonLanguage");
    EXPECT_TRUE(body()->activeInHierarchy());
    EXPECT_EQ(tinted(), "ca");
    // Index 8 is ca in the picker's order (es 0, en 1, and so on to hu 7), which ties the tint to
    // the position as well as to the code.
    EXPECT_EQ(dialog->languageButtons()[8]->colors.normal, dialog->colorActualLanguage);
    EXPECT_EQ(rt().find("LanguagePicker/Card/Title")->getComponent<Text>()->text, "Tria l'idioma");
    tap("LanguagePicker/Card/ButtonClose");
    EXPECT_FALSE(body()->activeSelf());

    // The back key closes the picker and leaves the main scene (which quits on back) alone.
    tap("Canvas/TopBar/ButtonLanguage");
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(body()->activeSelf());
    EXPECT_FALSE(rt().quitRequested());
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(LanguagePickerTest, ChoosingThaiSwitchesEveryLabelTheTintTheFlagTheNameAndSpeech) {
    TextToSpeechZelvo::instance()->saveSound(true);
    openMain();
    tap("Canvas/TopBar/ButtonLanguage");
    std::map<std::string, std::string> before;
    // Keeps each label's English text under its scene path, to be looked up again after the
    // switch. The size check that follows keeps the later loop from passing on a scene with hardly
    // any labels.
    for (TextScript* s : rt().findObjectsOfType<TextScript>())
        before[s->sceneObject()->path()] = TextScript::findText(s)->text;
    ASSERT_GT(before.size(), 10u);
    speech->clearCalls();
    LogCapture log;
    pick("th");

    EXPECT_EQ(Prefs::getString(Idioma::IDIOMA, ""), "th");
    for (TextScript* s : rt().findObjectsOfType<TextScript>()) {
        std::string path = s->sceneObject()->path();
        std::string shown = TextScript::findText(s)->text;
        // The expected text is taken in the new language, in capitals for labels with mayusculas
        // set. The check against the old text then needs each of these labels to differ between
        // English and Thai; a new tag worded alike in both would fail it.
        EXPECT_EQ(shown,
                  s->mayusculas ? Idioma::getTextUp(s->tagName) : Idioma::getText(s->tagName))
            << path;
        EXPECT_NE(shown, before[path]) << path << " is still in English";
    }
    EXPECT_EQ(rt().find("LanguagePicker/Card/Title")->getComponent<Text>()->text, "เลือกภาษา");
    EXPECT_EQ(tinted(), "th");
    EXPECT_EQ(flagShown(), "flag_th");
    EXPECT_EQ(dialog->textIdioma.get()->text, "ไทย");
    EXPECT_TRUE(log.contains("changeIdioma() th")) << log.all();
    // The whole list is compared, so the choice may set the voice once and do nothing else: no
    // stop and no reading.
    EXPECT_EQ(speech->calls(), (Calls{"initialise th-TH"}));
    EXPECT_TRUE(body()->activeSelf()); // the picker stays open after a choice
}

TEST_F(LanguagePickerTest, ChoosingTheCurrentLanguageChangesNothingVisible) {
    Prefs::setString(Idioma::IDIOMA, "ru");
    openMain();
    tap("Canvas/TopBar/ButtonLanguage");
    auto before = visible();
    LogCapture log;
    pick("ru");
    EXPECT_EQ(visible(), before);
    EXPECT_EQ(Prefs::getString(Idioma::IDIOMA, ""), "ru");
    // Choosing the current language still runs the change, as the log shows; it just has no
    // visible effect.
    EXPECT_TRUE(log.contains("changeIdioma() ru"));
}

TEST_F(LanguagePickerTest, ShowDialogOnAnOpenPickerOnlyReTints) {
    openMain();
    dialog->showDialog();
    ASSERT_TRUE(body()->activeSelf());
    // Taken with the picker open and English tinted, the language in force when none is stored.
    // Button 3, Italian, is then painted red, and the second showDialog() has to bring it back to
    // white for the snapshots to match.
    auto before = visible();
    // Something else tinted a button meanwhile: showing again puts the tints right.
    ColorUtil::setColorToButton(Color::rgb(255, 0, 0), *dialog->languageButtons()[3]);
    dialog->showDialog();
    EXPECT_TRUE(body()->activeSelf());
    EXPECT_EQ(visible(), before);
    EXPECT_EQ(tinted(), "en");
}

TEST_F(LanguagePickerTest, AStoredCodeOutsideTheListTintsNothingAndKeepsTheFlag) {
    Prefs::setString(Idioma::IDIOMA, "xx");
    openMain();
    // Read after the scene has loaded with the unknown code, so the last check is that
    // showDialog() leaves the flag as it was. The tints are checked one by one because tinted()
    // also gives "" when several buttons are tinted.
    std::string flag = flagShown();
    dialog->showDialog();
    for (Button* b : dialog->languageButtons())
        EXPECT_EQ(b->colors.normal, Color::white());
    EXPECT_EQ(dialog->textIdioma.get()->text, "");
    EXPECT_EQ(flagShown(), flag);
}

TEST_F(LanguagePickerTest, TheNextGamePlaysTheQuestionsOfTheChosenLanguage) {
    openMain();
    tap("Canvas/TopBar/ButtonLanguage");
    pick("es");
    // The picker stays open after a choice, so it has to be closed before the theme button under
    // it can be tapped.
    tap("LanguagePicker/Card/ButtonClose");
    tap("ButtonThemescience");
    frames(2);
    ASSERT_EQ(rt().sceneName(), "GameScene");
    EXPECT_EQ(DataBaseAccess::getName(), "ES");
    std::string question = rt().find("TextQuestion")->getComponent<Text>()->text;
    std::ifstream src(std::string(MARLUNE_SOURCE_DIR) + "/content/questions/es.tsv");
    std::string all((std::istreambuf_iterator<char>(src)), {});
    // The search below drops the first three bytes of the question: an opening '¿' takes two in
    // UTF-8 and a plain capital one, so "¿Qué" is looked up from "ué". This keeps the capital
    // added on screen from hiding a match.
    ASSERT_FALSE(question.empty());
    // The bank keeps the text as written; the screen starts it with a capital.
    EXPECT_NE(all.find(question.substr(3)), std::string::npos) << question;
}

TEST_F(LanguagePickerTest, TheSpeechSwitchSitsBesideTheSoundSwitchAndFlipsSpeech) {
    openMain();
    struct Slot {
        const char* path;
        float x;
    } slots[] = {{"Canvas/TopBar/ButtonLanguage", 256},
                 {"Canvas/TopBar/ButtonSpeech", 324},
                 {"Canvas/TopBar/ButtonSound", 392}};
    // The three buttons stand in one row with equal gaps: 256 + 56 + 12 = 324, and 324 + 56 + 12 =
    // 392.
    for (const Slot& s : slots) {
        RectF r = rt().find(s.path)->worldRect();
        EXPECT_EQ(r.x, s.x) << s.path;
        EXPECT_EQ(r.y, 24) << s.path;
        EXPECT_EQ(r.w, 56) << s.path;
        EXPECT_EQ(r.h, 56) << s.path;
    }
    auto picture = [&] {
        return rt().find("Canvas/TopBar/ButtonSpeech")->getComponent<Image>()->sprite->name;
    };
    EXPECT_EQ(picture(), "speech_off");
    speech->clearCalls();
    tap("Canvas/TopBar/ButtonSpeech");
    // The fallback is the opposite of the expected value, here and in the check after the second
    // tap, so a key that was not written fails the test.
    EXPECT_EQ(Prefs::getInt("sonido", 0), 1);
    EXPECT_EQ(picture(), "speech_on");
    EXPECT_EQ(speech->calls(), (Calls{"initialise en-GB"}));
    EXPECT_EQ(Prefs::getInt("ComponentSoss", 1), 1); // the sound switch is a switch of its own
    tap("Canvas/TopBar/ButtonSpeech");
    EXPECT_EQ(Prefs::getInt("sonido", 1), 0);
    EXPECT_EQ(picture(), "speech_off");
}

TEST_F(LanguagePickerTest, WithSpeechOnEachQuestionIsReadWithItsAnswersAndInterruptsTheLast) {
    TextToSpeechZelvo::instance()->saveSound(true);
    Prefs::setString(Idioma::IDIOMA, "es");
    // The new-question help used further down is paid for in coins, so the balance is filled
    // before the game starts.
    CoinsHelper::upCoins(100);
    startGame();
    auto spoken = [&] {
        std::vector<std::string> adds;
        // The recorded calls are plain strings such as "add " plus the text. A match at position 0
        // means the call starts with that word, and substr(4) leaves the spoken text.
        for (const std::string& c : speech->calls())
            if (c.rfind("add ", 0) == 0) adds.push_back(c.substr(4));
        return adds;
    };
    auto expectRead = [&](const std::string& said) {
        // The current question is one string of seven fields split by ';', with the four answers
        // in fields 2 to 5. Each search starts where the previous match began, so the answers must
        // be spoken in that order after the question. Once one is missing, at becomes npos and the
        // later ones fail as well.
        std::vector<std::string> f = StringUtil::split(DataBaseAccess::getPreguntaActual(), ';');
        ASSERT_EQ(f.size(), 7u);
        size_t at = said.find(rt().find("TextQuestion")->getComponent<Text>()->text);
        EXPECT_EQ(at, 0u) << said;
        for (int i = 2; i < 6; ++i) {
            size_t next = said.find(f[size_t(i)], at);
            EXPECT_NE(next, std::string::npos) << f[size_t(i)] << " in " << said;
            at = next;
        }
    };
    ASSERT_EQ(spoken().size(), 1u);
    expectRead(spoken()[0]);
    // Spanish questions are read by the Spanish voice, every time.
    const Calls& calls = speech->calls();
    auto add = std::find(calls.begin(), calls.end(), "add " + spoken()[0]);
    // Guards the two steps back from the iterator. The order wanted is voice, stop, add: the voice
    // is set and earlier speech cut off before the new text is queued.
    ASSERT_GE(add - calls.begin(), 2);
    EXPECT_EQ(*(add - 2), "initialise es-ES");
    EXPECT_EQ(*(add - 1), "stop");

    speech->clearCalls();
    tap("ButtonNewQuestion");
    ASSERT_EQ(spoken().size(), 1u);
    EXPECT_EQ(speech->calls()[1], "stop"); // the new question cuts the old one short
    expectRead(spoken()[0]);
}

TEST_F(LanguagePickerTest, WithSpeechOffTheGameOnlyStopsSpeech) {
    startGame();
    for (const std::string& c : speech->calls())
        EXPECT_EQ(c, "stop");
    // Without this, the loop above would pass on an empty list; the game has to have asked for at
    // least one stop.
    EXPECT_FALSE(speech->calls().empty());
}

TEST_F(LanguagePickerTest, TheResultsScreenReadsItsVerdict) {
    TextToSpeechZelvo::instance()->saveSound(true);
    rt().loadSceneNow("FinishGameScene");
    frames(2);
    std::string verdict =
        rt().find("Canvas/ResultHolder/Result/TextCompleto")->getComponent<Text>()->text;
    ASSERT_FALSE(verdict.empty());
    std::vector<std::string> adds;
    for (const std::string& c : speech->calls())
        if (c.rfind("add ", 0) == 0) adds.push_back(c);
    // Comparing whole lists shows that the verdict is read once and that nothing else is read with
    // it.
    EXPECT_EQ(adds, (Calls{"add " + verdict}));
}

// Pictures of the picker over the main scene, from the real binary's headless script.
TEST_F(LanguagePickerTest, ScreenshotsOfThePickerInEnglishAndInThai) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    // The binary gets a data folder of its own, so it starts without a stored language and the
    // first picture shows English as the current one.
    fs::path data = dataDir / "game";
    fs::create_directories(data);
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the binary opens it.
    std::ofstream(data / "picker.script")
        << "frames 2\nclick ButtonLanguage\nframes 2\nshot " << (dir / "picker_en.png").string()
        << "\nclick ButtonLanguage_th\nframes 2\nshot " << (dir / "picker_th.png").string()
        << "\npref IDIOMA\nquit\n";
    std::string cmd = "MARLUNE_ADS_FILL=0 " + std::string(MARLUNE_BINARY_DIR) +
                      "/marlune --headless --data-dir " + data.string() + " --script " +
                      (data / "picker.script").string() + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    // Reads until the pipe closes, before pclose() waits for the process; a child with more output
    // than the pipe holds would otherwise block. Errors share the pipe through 2>&1, so out
    // explains a failed run.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    int status = pclose(p);
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("{\"key\":\"IDIOMA\",\"value\":\"th\"}"), std::string::npos) << out;
    // The tinted button: English's (right column, first row), then Thai's (left, last row).
    struct Shot {
        const char* file;
        // The grid has two columns, at x 230 and 470, filled row by row 80 pixels apart. English
        // is index 1: right column, first row, y 240. Thai is index 12: left column, seventh row,
        // y 240 + 6 * 80 = 720.
        int tintX, tintY, plainX, plainY;
    } shots[] = {{"picker_en.png", 470, 240, 230, 240}, {"picker_th.png", 230, 720, 470, 240}};
    for (const Shot& s : shots) {
        auto t = Png::load((dir / s.file).string());
        ASSERT_TRUE(t) << s.file;
        // The exact size is asserted first because px() has the row width of 540 built in. Each
        // pixel takes four bytes, so (470, 240) starts at (240 * 540 + 470) * 4 = 520280.
        ASSERT_EQ(t->width, 540);
        ASSERT_EQ(t->height, 960);
        auto px = [&](int x, int y) {
            return t->pixels.data() + (size_t(y) * 540 + size_t(x)) * 4;
        };
        const uint8_t* tint = px(s.tintX, s.tintY);
        const uint8_t* plain = px(s.plainX, s.plainY);
        // Gold has far more red than blue, while white has about as much of both, so the
        // difference tells them apart without fixing an exact shade.
        EXPECT_GT(int(tint[0]) - int(tint[2]), 80) << s.file << ": the current language is gold";
        EXPECT_LT(std::abs(int(plain[0]) - int(plain[2])), 20) << s.file << ": the others are not";
    }
}
} // namespace
