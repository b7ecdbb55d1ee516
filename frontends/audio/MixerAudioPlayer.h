#pragma once
#include "../../engine/audio/Audio.h"
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
class MixerSampleOutput;

// Plays clips through SDL_mixer. open() installs it as the game's player when a sound
// device opens, with the output for speech; without one the game stays on the silent
// player, which is not an error.
class MixerAudioPlayer : public AudioPlayer {
  public:
    // Opens the device and installs the player; false (and silence) when there is none.
    static bool open();
    // Puts the silent player back and closes the device.
    static void close();

    ~MixerAudioPlayer() override;
    void play(const AudioClip& clip) override;

  private:
    MixerAudioPlayer() = default;
    std::map<std::string, Mix_Chunk*> chunks_; // null: the file could not be loaded
    static inline bool open_ = false;
    static inline std::weak_ptr<MixerSampleOutput> speech_;
};
