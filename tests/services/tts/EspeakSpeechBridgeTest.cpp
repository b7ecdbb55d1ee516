#include "services/tts/EspeakSpeechBridge.h"
#include "framework/i18n/Idioma.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "support/EngineFixture.h"
#include <chrono>
#include <thread>

// The desktop synthesiser for real: samples are made and counted by the silent sample
// output (no sound device in the tests), never played.
namespace {
using Calls = std::vector<std::string>;

class EspeakSpeechBridgeTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        output = std::make_shared<SilentSampleOutput>();
        Audio::setSampleOutput(output);
        bridge = std::make_unique<EspeakSpeechBridge>();
        ASSERT_TRUE(bridge->available()) << "espeak-ng did not start";
    }
    void TearDown() override {
        bridge.reset();
        EngineFixture::TearDown();
    }
    // Waits (no limit: the synthesiser always ends) until the worker has written samples.
    void waitForSamples() {
        while (output->written.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::shared_ptr<SilentSampleOutput> output;
    std::unique_ptr<EspeakSpeechBridge> bridge;
};

TEST_F(EspeakSpeechBridgeTest, MakesSamplesForAnEnglishAndARussianSentence) {
    struct Case {
        const char* locale;
        const char* text;
    } cases[] = {{"en-GB", "Which planet is the largest in the solar system?"},
                 {"ru-RU", "Какая планета самая большая в Солнечной системе?"}};
    const int rate = EspeakSpeechBridge::sampleRate();
    ASSERT_EQ(rate, 22050);
    size_t before = 0;
    for (const Case& c : cases) {
        bridge->initialise(c.locale, "");
        bridge->addSpeech(c.text);
        bridge->waitUntilIdle();
        ASSERT_FALSE(bridge->finished().empty()) << c.locale;
        const auto& u = bridge->finished().back();
        EXPECT_EQ(u.text, c.text);
        EXPECT_EQ(u.voice, c.locale);
        EXPECT_FALSE(u.stopped);
        // A sentence of nine or so words lasts well over a second and under a minute.
        EXPECT_GT(u.samples, size_t(rate)) << c.locale;
        EXPECT_LT(u.samples, size_t(60 * rate)) << c.locale;
        EXPECT_EQ(output->written.load() - before, u.samples) << c.locale;
        EXPECT_EQ(output->lastRate.load(), rate);
        before = output->written.load();
    }
    EXPECT_EQ(bridge->calls(), (Calls{"initialise en-GB", std::string("add ") + cases[0].text,
                                      "initialise ru-RU", std::string("add ") + cases[1].text}));
}

TEST_F(EspeakSpeechBridgeTest, HasTheOwnVoiceOfEveryInterfaceLanguage) {
    for (const char* locale : {"ca", "ru-RU", "ro-RO", "pl-PL", "nl-NL", "th-TH", "nb-NO", "es-ES",
                               "it-IT", "hu-HU", "fr-FR", "de-DE", "pt-PT", "en-GB"})
        EXPECT_TRUE(bridge->hasVoice(locale)) << locale;
    EXPECT_EQ(EspeakSpeechBridge::voiceFor("nb-NO"), "nb");
    EXPECT_EQ(EspeakSpeechBridge::voiceFor("en-GB"), "en-gb");
    for (const char* locale : {"xx", "", "zz-ZZ", "qq-RU"})
        EXPECT_FALSE(bridge->hasVoice(locale)) << locale;
}

TEST_F(EspeakSpeechBridgeTest, StopCutsTheUtteranceAtOnceAndDropsWhatIsQueued) {
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "This sentence goes on and on so that the stop arrives while it is read. ";
    bridge->initialise("en-GB", "");
    bridge->addSpeech(longText);
    bridge->addSpeech("Queued behind it.");
    bridge->addSpeech("And this one too.");
    waitForSamples();
    bridge->stopSpeech();
    size_t atStop = output->written.load();
    bridge->waitUntilIdle();
    // Nothing of the stopped text, nor of the queued ones, is written after the stop.
    EXPECT_EQ(output->written.load(), atStop);
    EXPECT_GE(output->clears.load(), 1);
    ASSERT_EQ(bridge->finished().size(), 1u);
    EXPECT_TRUE(bridge->finished()[0].stopped);
    EXPECT_LT(bridge->finished()[0].samples, size_t(60 * EspeakSpeechBridge::sampleRate()));

    // The bridge reads on after a stop, in the voice it was given.
    bridge->addSpeech("Still here.");
    bridge->waitUntilIdle();
    ASSERT_EQ(bridge->finished().size(), 2u);
    EXPECT_FALSE(bridge->finished()[1].stopped);
    EXPECT_GT(bridge->finished()[1].samples, 0u);
    EXPECT_EQ(bridge->finished()[1].voice, "en-GB");
}

TEST_F(EspeakSpeechBridgeTest, ResultsReachTheGameAtTheStartOfAFrame) {
    bridge->initialise("en-GB", "");
    bridge->addSpeech("One frame later.");
    // Waiting on the worker without delivering: the game has seen nothing yet.
    while (output->written.load() == 0 || bridge->finished().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames(1);
    }
    EXPECT_EQ(bridge->finished().size(), 1u);
    EXPECT_EQ(bridge->finished()[0].text, "One frame later.");
}

// The speech component over the desktop synthesiser: Catalan and Russian are read in
// their own voices, not the Spanish and the English one.
TEST_F(EspeakSpeechBridgeTest, CatalanAndRussianAreReadInTheirOwnVoices) {
    EspeakSpeechBridge* b = bridge.get();
    TextToSpeechBridge::install(std::move(bridge));
    rt().registerScene("Speech", [](Runtime&) {});
    rt().loadSceneNow("Speech");
    TextToSpeechZelvo* tts = TextToSpeechZelvo::instance();
    tts->saveSound(true);
    struct Case {
        const char* code;
        const char* text;
        const char* locale;
    } cases[] = {{"ca", "Quin és el planeta més gran?", "ca"},
                 {"ru", "Какая планета самая большая?", "ru-RU"},
                 {"no", "Hvilken planet er størst?", "nb-NO"}};
    for (const Case& c : cases) {
        Prefs::setString(Idioma::IDIOMA, c.code);
        b->clearCalls();
        tts->read(c.text);
        EXPECT_EQ(b->calls(), (Calls{std::string("initialise ") + c.locale, "stop",
                                     std::string("add ") + c.text}));
        b->waitUntilIdle();
        ASSERT_FALSE(b->finished().empty());
        EXPECT_EQ(b->finished().back().voice, c.locale);
        EXPECT_GT(b->finished().back().samples, 0u) << c.code;
    }
    TextToSpeechBridge::resetForTests();
}

// espeak-ng ends once per process: the check runs in a child process of its own.
TEST_F(EspeakSpeechBridgeTest, ShutsDownOnceAndThenOnlyRecords) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bridge->shutdown();
            bridge->shutdown();
            bridge->addSpeech("After the end.");
            bridge->waitUntilIdle();
            auto later = std::make_unique<EspeakSpeechBridge>();
            bool ok = bridge->calls() == (Calls{"shutdown", "add After the end."}) &&
                      bridge->finished().empty() && !bridge->available() && !later->available() &&
                      output->written.load() == 0;
            later.reset();
            bridge.reset();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
