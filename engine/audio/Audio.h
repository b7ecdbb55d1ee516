#pragma once
#include "SampleOutput.h"
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A sound of the packaged data (content/sounds/NAME.wav).
struct AudioClip {
    std::string name;
    std::string path;
};

// Plays clips. The front end installs SDL_mixer's player when a sound device opens;
// otherwise the silent player keeps the list of what it was asked to play.
class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;
    virtual void play(const AudioClip& clip) = 0;
};

class SilentAudioPlayer : public AudioPlayer {
  public:
    void play(const AudioClip& clip) override { played.push_back(clip.name); }
    std::vector<std::string> played;
};

class Audio {
  public:
    static AudioPlayer& player();
    static void setPlayer(std::unique_ptr<AudioPlayer> p) { player_ = std::move(p); }
    static std::shared_ptr<AudioClip> clip(const std::string& name);
    // The silent player, when it is the one installed (tests read what was played).
    static SilentAudioPlayer* silent() { return dynamic_cast<SilentAudioPlayer*>(player_.get()); }
    static void resetForTests() {
        player_ = std::make_unique<SilentAudioPlayer>();
        setSampleOutput(nullptr);
    }

    // Run-time sound (speech). Callers keep the returned pointer only while they write,
    // so the front end can swap the output on the main thread while a worker writes.
    static std::shared_ptr<SampleOutput> sampleOutput();
    // Installs `out`; null puts a fresh silent output back.
    static void setSampleOutput(std::shared_ptr<SampleOutput> out);

  private:
    static inline std::unique_ptr<AudioPlayer> player_;
    static inline std::mutex outputLock_;
    static inline std::shared_ptr<SampleOutput> output_;
};
