/*
 * Tests the speaker against a silent bridge that writes down its calls as text, so that what would
 * be spoken, and in which order, can be compared as a list. The speaker takes its switch from the
 * "sonido" preference and its voice from the interface language. While on, each read initialises
 * the voice, stops what is being said and adds the new text; while off, just stops reach the
 * bridge. clearCalls() before the step under test drops the calls that setting up caused.
 */
#include "framework/tts/TextToSpeechZelvo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/tts/ComponentSpeech.h"
#include "framework/tts/SilentSpeechBridge.h"
#include "support/FrameworkFixture.h"

namespace {
using Calls = std::vector<std::string>;

class TextToSpeechZelvoTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        // The bridge goes in before the scene is loaded, so that the speaker starts on it. The raw
        // pointer stays usable after the move because the installed bridge is the same object.
        auto b = std::make_unique<SilentSpeechBridge>();
        bridge = b.get();
        TextToSpeechBridge::install(std::move(b));
        loadScene("Speech");
        frames(1);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        // Comes after the fixture's own teardown, since a speaker that is disabled still calls
        // stop on the bridge.
        TextToSpeechBridge::resetForTests();
    }
    TextToSpeechZelvo& tts() { return *TextToSpeechZelvo::instance(); }
    SilentSpeechBridge* bridge = nullptr;
};

TEST_F(TextToSpeechZelvoTest, SwitchOffSpeaksNothingAndStopsSpeechInProgress) {
    for (std::optional<int> stored : {std::optional<int>{}, std::optional<int>{0},
                                      std::optional<int>{2}, std::optional<int>{-1}}) {
        if (stored)
            Prefs::setInt("sonido", *stored);
        else
            Prefs::deleteKey("sonido");
        bridge->clearCalls();
        tts().inicializeSpeaker();
        tts().read("Hello");
        tts().readTraduccion("about");
        EXPECT_FALSE(tts().isSound());
        // Of these three calls nothing but two stops reaches the bridge: no voice is initialised
        // and no text added. 99 merely labels the absent value.
        EXPECT_EQ(bridge->calls(), (Calls{"stop", "stop"})) << stored.value_or(99);
    }
}

TEST_F(TextToSpeechZelvoTest, TwoQuickReadsTheSecondInterruptsTheFirst) {
    tts().saveSound(true);
    bridge->clearCalls();
    tts().read("first question");
    tts().read("second question");
    EXPECT_EQ(bridge->calls(), (Calls{"initialise en-GB", "stop", "add first question",
                                      "initialise en-GB", "stop", "add second question"}));
}

TEST_F(TextToSpeechZelvoTest, ReadTraduccionSpeaksTheTranslationNotTheTag) {
    tts().saveSound(true);
    for (auto [lang, text] : {std::pair<const char*, const char*>{"en", "About"},
                              {"th", "เกี่ยวกับ"},
                              {"ru", "Об игре"}}) {
        Idioma::saveIdioma(lang);
        bridge->clearCalls();
        tts().readTraduccion("about");
        ASSERT_EQ(bridge->calls().size(), 3u) << lang;
        // The calls are initialise, stop and add, so the spoken text is at index 2; the size check
        // above keeps that index in range.
        EXPECT_EQ(bridge->calls()[2], std::string("add ") + text) << lang;
    }
}

// Interface language, the voices the synthesiser has, and the locale it is given.
TEST_F(TextToSpeechZelvoTest, EachLanguageGetsItsOwnVoiceWhereTheSynthesiserHasIt) {
    const std::set<std::string> all = {"ca",    "ru-RU", "ro-RO", "pl-PL", "nl-NL",
                                       "th-TH", "nb-NO", "es-ES", "en-GB"};
    // Catalan falls back to Spanish if only that voice exists; Russian and Thai fall back to
    // English. Spanish, Italian, Hungarian, French, German and Portuguese keep their own locale
    // even with no voice reported. Codes must match exactly: "RU" gets English, and a "no-NO"
    // voice doesn't count as the Norwegian one.
    struct Case {
        const char* code;
        std::set<std::string> voices;
        const char* locale;
    } cases[] = {
        {"ca", all, "ca"},    {"ca", {"es-ES"}, "es-ES"}, {"ru", all, "ru-RU"},
        {"ru", {}, "en-GB"},  {"ro", all, "ro-RO"},       {"pl", all, "pl-PL"},
        {"nl", all, "nl-NL"}, {"th", all, "th-TH"},       {"th", {"ru-RU"}, "en-GB"},
        {"no", all, "nb-NO"}, {"no", {"no-NO"}, "en-GB"}, {"es", all, "es-ES"},
        {"es", {}, "es-ES"},  {"it", {}, "it-IT"},        {"hu", {}, "hu-HU"},
        {"fr", {}, "fr-FR"},  {"de", {}, "de-DE"},        {"pt", {}, "pt-PT"},
        {"en", all, "en-GB"}, {"xx", all, "en-GB"},       {"RU", all, "en-GB"},
        {"", all, "en-GB"},
    };
    tts().saveSound(true);
    for (const Case& c : cases) {
        bridge->voices = c.voices;
        // Written straight to the store, so an unknown code such as "xx" reaches the speaker as it
        // is.
        Prefs::setString(Idioma::IDIOMA, c.code);
        bridge->clearCalls();
        tts().inicializeSpeaker();
        EXPECT_EQ(bridge->calls(), (Calls{std::string("initialise ") + c.locale}))
            << c.code << " with " << c.voices.size() << " voices";
    }
}

TEST_F(TextToSpeechZelvoTest, StopsWhenDisabledAndShutsTheSynthesiserDownOnceAtQuit) {
    tts().saveSound(true);
    bridge->clearCalls();
    tts().sceneObject()->setActive(false);
    EXPECT_EQ(bridge->calls(), (Calls{"stop"}));
    tts().sceneObject()->setActive(true);
    bridge->clearCalls();
    rt().quit();
    rt().shutdown();
    bridge->shutdown(); // the bridge itself also ends only once
    // Three ways of ending, quit, runtime shutdown and a direct call, must leave one shutdown
    // between them.
    EXPECT_EQ(std::count(bridge->calls().begin(), bridge->calls().end(), "shutdown"), 1);
}

TEST_F(TextToSpeechZelvoTest, OneInstanceOpensSettingsAndNamesTheEngine) {
    EXPECT_EQ(TextToSpeechZelvo::instance(), &tts());
    EXPECT_EQ(rt().findObjectsOfType<TextToSpeechZelvo>().size(), 1u);
    bridge->engineName = "test engine";
    EXPECT_EQ(tts().getEngineName(), "test engine");
    bridge->clearCalls();
    tts().openSettings();
    tts().Destroy();
    frames(1);
    EXPECT_EQ(bridge->calls(), (Calls{"settings", "stop", "stop"})); // the second: disabled
    EXPECT_TRUE(rt().findObjectsOfType<TextToSpeechZelvo>().empty());
}

// The speech switch on a button, as the main scene has it.
TEST_F(TextToSpeechZelvoTest, TheSwitchFlipsShowsItsStateAndSurvivesARestart) {
    auto sprite = [](const char* n) { return std::make_shared<Sprite>(Sprite{n, "", nullptr, 0}); };
    auto on = sprite("speech_on"), off = sprite("speech_off");
    auto build = [&](Runtime& r) {
        SceneObject* o = r.createObject("ButtonSpeech");
        o->addComponent<Image>();
        o->addComponent<Button>();
        auto* s = o->addComponent<ComponentSpeech>();
        s->speechOn = on;
        s->speechOff = off;
    };
    std::string file = (dataDir / "prefs.db").string();
    // The directory has to exist before the database can be created in it.
    std::filesystem::create_directories(dataDir);
    Prefs::open(file);
    ASSERT_TRUE(Prefs::store().isPersistent());
    loadScene("Switch", build);
    frames(1);
    auto picture = [&] { return rt().find("ButtonSpeech")->getComponent<Image>()->sprite; };
    EXPECT_EQ(picture(), off); // off until the player turns it on
    bridge->clearCalls();
    rt().find("ButtonSpeech")->getComponent<Button>()->click();
    // The default is the opposite of the expected value, so a missing key can't pass.
    EXPECT_EQ(Prefs::getInt("sonido", 0), 1);
    EXPECT_EQ(picture(), on);
    EXPECT_EQ(bridge->calls(), (Calls{"initialise en-GB"}));

    // A restart: a fresh runtime and the store read again from its file.
    Runtime::resetForTests();
    // Switching to memory first lets go of the open store, so the values seen afterwards come from
    // the disk.
    Prefs::useMemory();
    Prefs::open(file);
    registerFrameworkTemplates();
    loadScene("Switch", build);
    frames(1);
    EXPECT_TRUE(TextToSpeechZelvo::instance()->isSound());
    EXPECT_EQ(picture(), on);
    bridge->clearCalls();
    rt().find("ButtonSpeech")->getComponent<Button>()->click();
    EXPECT_EQ(Prefs::getInt("sonido", 1), 0);
    EXPECT_EQ(picture(), off);
    // Turning speech off stops what is being said; turning it on only initialises the voice.
    EXPECT_EQ(bridge->calls(), (Calls{"stop"}));
}
} // namespace
