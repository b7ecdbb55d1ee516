/*
 * Checks the mixer-backed player through Audio: opening it replaces the silent player and the
 * silent sample output, and closing it brings them back. SDL picks its driver from
 * SDL_AUDIODRIVER, so each test sets that variable before calling open, either to the dummy
 * driver, which needs no sound hardware, or to a name that must fail.
 */
#include "frontends/audio/MixerAudioPlayer.h"
#include "engine/audio/Audio.h"
#include "support/EngineFixture.h"
#include <cstdlib>

namespace {
class MixerAudioPlayerTest : public EngineFixture {
  protected:
    // Runs even when an ASSERT ends a test early, so the mixer does not stay open for the next
    // one. The driver goes back to dummy because the environment belongs to the whole process and
    // one test sets a bad name.
    void TearDown() override {
        MixerAudioPlayer::close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::TearDown();
    }
};

TEST_F(MixerAudioPlayerTest, PlaysThePackagedSoundsWhenADeviceOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
    ASSERT_TRUE(MixerAudioPlayer::open());
    EXPECT_EQ(Audio::silent(), nullptr) << "the mixer is the player now";
    Audio::player().play(*Audio::clip("correct"));
    Audio::player().play(*Audio::clip("wrong"));
    Audio::player().play(*Audio::clip("correct")); // cached the second time
    EXPECT_FALSE(log.contains(Log::Level::Warning, "Sound")) << log.all();
    Audio::player().play(*Audio::clip("no_such_sound"));
    EXPECT_TRUE(log.contains(Log::Level::Warning, "no_such_sound"));
    MixerAudioPlayer::close();
    EXPECT_NE(Audio::silent(), nullptr);
}

// Speech goes to the device too while it is open, and back to silence when it closes,
// even while a writer still holds the device's output.
TEST_F(MixerAudioPlayerTest, SpeechSamplesGoToTheOpenDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    ASSERT_TRUE(MixerAudioPlayer::open());
    std::shared_ptr<SampleOutput> out = Audio::sampleOutput();
    EXPECT_EQ(dynamic_cast<SilentSampleOutput*>(out.get()), nullptr);
    std::vector<int16_t> tone(22050);
    // The sign flips every 25 samples, so a period is 50 samples and 22050 / 50 gives a 441 Hz
    // square wave, one second long at the first rate.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t((i / 25) % 2 ? 8000 : -8000);
    out->write(tone.data(), tone.size(), 22050);
    out->clear();
    out->write(tone.data(), tone.size(), 16000); // another rate converts as well
    MixerAudioPlayer::close();
    EXPECT_NE(dynamic_cast<SilentSampleOutput*>(Audio::sampleOutput().get()), nullptr);
    out->write(tone.data(), tone.size(), 22050); // a late writer is heard by nobody
    out->clear();
    EXPECT_FALSE(log.contains(Log::Level::Warning, "")) << log.all();
}

TEST_F(MixerAudioPlayerTest, NoDeviceMeansSilenceNotAnError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(MixerAudioPlayer::open());
    // An ASSERT, because the lines below dereference the silent player.
    ASSERT_NE(Audio::silent(), nullptr);
    Audio::player().play(*Audio::clip("correct"));
    EXPECT_EQ(Audio::silent()->played, std::vector<std::string>{"correct"});
    EXPECT_NE(dynamic_cast<SilentSampleOutput*>(Audio::sampleOutput().get()), nullptr);
    EXPECT_FALSE(log.contains(Log::Level::Error, "")) << log.all();
}
} // namespace
