#pragma once
#include "engine/core/ScopedFrameHook.h"
#include "framework/tts/TextToSpeechBridge.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The desktop's speech service: espeak-ng synthesises on a worker thread of the bridge
// and its samples go to the engine's sample output (heard through the sound device when
// one is open, only counted otherwise). Calls return at once; what the worker finished
// reaches the game on the main thread, at the start of a frame.
//
// espeak-ng is initialised once per process, when speech or its voices are first asked
// for, and terminated at most once (a second cycle hangs), so after shutdown() a new
// bridge only records its calls.
class EspeakSpeechBridge : public TextToSpeechBridge {
  public:
    // One utterance the worker finished: its text, the voice it was spoken in, the
    // samples made and whether a stop cut it short.
    struct Utterance {
        std::string text;
        std::string voice;
        size_t samples = 0;
        bool stopped = false;
    };

    EspeakSpeechBridge();
    ~EspeakSpeechBridge() override;

    void initialise(const std::string& locale, const std::string& enginePackage) override;
    void addSpeech(const std::string& text) override;
    void stopSpeech() override;
    void shutdown() override;
    void openSettings() override;
    std::string defaultEngineName() override;
    bool hasVoice(const std::string& locale) override;

    // False when espeak-ng could not start (no data files) or was shut down: the calls
    // are then only recorded.
    bool available() const;
    // Samples per second of what the synthesiser makes.
    static int sampleRate();
    // The espeak-ng language name that serves `locale`, or "" when none does.
    static std::string voiceFor(const std::string& locale);

    // Main thread: takes in what the worker finished (also done every frame).
    void deliver();
    const std::vector<Utterance>& finished() const { return finished_; }
    // Blocks until the worker has nothing left to do, then delivers (tests and quit).
    void waitUntilIdle();

    // espeak-ng's sample callback: 1 stops the synthesis at once.
    static int onSamples(short* wav, int count, void* events);

  private:
    struct Job {
        enum Kind { Voice, Speak } kind;
        std::string arg;
        uint64_t generation;
    };
    void run();
    void speakNow(const Job& job);
    void ensureHook();

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool quit_ = false;
    std::vector<Utterance> done_; // finished by the worker, not yet delivered
    std::vector<Utterance> finished_;
    std::string voice_; // worker only
    std::atomic<uint64_t> generation_{0};
    // Held while samples are written and while a stop clears the output, so nothing of
    // a stopped utterance is written after stopSpeech() returns.
    std::mutex writeLock_;
    uint64_t speaking_ = 0; // generation of the utterance being synthesised
    size_t samples_ = 0;
    bool cut_ = false;
    bool shutDown_ = false;
    ScopedFrameHook hook_;
    std::thread worker_;
};
