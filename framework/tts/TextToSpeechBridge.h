#pragma once
#include <memory>
#include <string>
#include <vector>

// The device's speech service as the game sees it. Every call is made on the main
// thread and returns at once: speaking happens elsewhere and may still go on when a
// call returns. Each bridge keeps the list of calls it was given ("initialise ru-RU",
// "add Hello", "stop", "shutdown", "settings"), so what was asked can be checked.
class TextToSpeechBridge {
  public:
    virtual ~TextToSpeechBridge() = default;

    // Later utterances are spoken in `locale` ("es-ES"); a new locale switches the voice.
    // `enginePackage` names the synthesiser on phones; empty means the default one.
    virtual void initialise(const std::string& locale, const std::string& enginePackage) = 0;
    // Spoken after whatever is still queued.
    virtual void addSpeech(const std::string& text) = 0;
    // The utterance in progress stops and nothing queued is spoken.
    virtual void stopSpeech() = 0;
    // Releases the synthesiser; only the first call does anything.
    virtual void shutdown() = 0;
    virtual void openSettings() = 0;
    virtual std::string defaultEngineName() = 0;
    // Whether the synthesiser has a voice for `locale` ("ru-RU", "ca").
    virtual bool hasVoice(const std::string& locale) = 0;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // The installed bridge; a silent recording one until the game installs its own.
    static TextToSpeechBridge& installed();
    static void install(std::unique_ptr<TextToSpeechBridge> bridge);
    static void resetForTests() { install(nullptr); }

  protected:
    void record(std::string call) { calls_.push_back(std::move(call)); }

  private:
    std::vector<std::string> calls_;
    static inline std::unique_ptr<TextToSpeechBridge> installed_;
};
