#pragma once
#include "framework/scenes/Singleton.h"
#include <string>

class TextToSpeechBridge;

// Reads texts aloud in the interface language's voice, behind the "sonido" switch (off
// until the player turns it on). Every new text interrupts the one being read.
class TextToSpeechZelvo : public Singleton<TextToSpeechZelvo> {
  public:
    static TextToSpeechZelvo* instance() { return mInstance(); }
    static void instance(Component* c) { mInstance(c); }

    // Synthesiser requested on phones; empty asks for the device's default one. Set by
    // the "tts_engine" setting.
    static std::string enginePackage();

    void inicializeSpeaker();
    void saveSound(bool isSound);
    bool isSound() const;
    void speak(const std::string& txt);
    void read(const std::string& txt);
    // Reads the translation of the tag `txt`.
    void readTraduccion(const std::string& txt);
    void stop();
    void Destroy();
    void openSettings();
    std::string getEngineName();

    // The locale the synthesiser is given for the interface language `code`: the
    // language's own voice where the synthesiser has one, else the voice it shares.
    static std::string localeFor(const std::string& code, TextToSpeechBridge& bridge);

    void onStart() override { inicializeSpeaker(); }
    void onDisable() override;
    void onQuit() override;

  private:
    static inline const std::string SO = "sonido";
    std::string getIdioma() const;
};
