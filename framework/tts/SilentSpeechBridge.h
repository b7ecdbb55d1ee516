#pragma once
#include "framework/tts/TextToSpeechBridge.h"
#include <set>

// A bridge with no synthesiser behind it: it only records what it is asked. `voices`
// are the locales it claims to have (none by default).
class SilentSpeechBridge : public TextToSpeechBridge {
  public:
    std::set<std::string> voices;
    std::string engineName = "none";

    void initialise(const std::string& locale, const std::string&) override {
        record("initialise " + locale);
    }
    void addSpeech(const std::string& text) override { record("add " + text); }
    void stopSpeech() override { record("stop"); }
    void shutdown() override {
        if (shutDown_) return;
        shutDown_ = true;
        record("shutdown");
    }
    void openSettings() override { record("settings"); }
    std::string defaultEngineName() override { return engineName; }
    bool hasVoice(const std::string& locale) override { return voices.count(locale) > 0; }

  private:
    bool shutDown_ = false;
};
