#include "frontends/audio/MixerAudioPlayer.h"
#include "engine/audio/Audio.h"
#include "support/EngineFixture.h"
#include <cstdlib>

namespace {
class MixerAudioPlayerTest : public EngineFixture {
  protected:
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

TEST_F(MixerAudioPlayerTest, NoDeviceMeansSilenceNotAnError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(MixerAudioPlayer::open());
    ASSERT_NE(Audio::silent(), nullptr);
    Audio::player().play(*Audio::clip("correct"));
    EXPECT_EQ(Audio::silent()->played, std::vector<std::string>{"correct"});
    EXPECT_FALSE(log.contains(Log::Level::Error, "")) << log.all();
}
} // namespace
