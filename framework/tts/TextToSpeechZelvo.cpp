/*
 * Turns texts into calls on the installed bridge, which is looked up afresh for each call. A read
 * checks the sound switch, sets the voice for the current language, stops what is playing and then
 * queues the new text. The switch lives in the preferences, not in this object.
 */
#include "framework/tts/TextToSpeechZelvo.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/config/GameConfig.h"
#include "framework/i18n/Idioma.h"
#include "framework/tts/TextToSpeechBridge.h"
#include <map>

namespace {
TextToSpeechBridge& bridge() {
    return TextToSpeechBridge::installed();
}
} // namespace

std::string TextToSpeechZelvo::enginePackage() {
    return GameConfig::get("tts_engine", "");
}

std::string TextToSpeechZelvo::localeFor(const std::string& code, TextToSpeechBridge& b) {
    // These languages once went to the English voice, which reads Cyrillic, Thai and
    // their spellings as nonsense: their own voice wherever the synthesiser has it.
    static const std::map<std::string, std::string> own = {
        {"ca", "ca"},    {"ru", "ru-RU"}, {"ro", "ro-RO"}, {"pl", "pl-PL"},
        {"nl", "nl-NL"}, {"th", "th-TH"}, {"no", "nb-NO"}};
    // Only these voices are checked for. Catalan is in both tables, so without its own voice "ca"
    // falls through to "es-ES", while "ru" without one is not in the second table and ends at
    // "en-GB".
    if (auto it = own.find(code); it != own.end() && b.hasVoice(it->second)) return it->second;
    static const std::map<std::string, std::string> shared = {
        {"es", "es-ES"}, {"ca", "es-ES"}, {"it", "it-IT"}, {"hu", "hu-HU"},
        {"fr", "fr-FR"}, {"de", "de-DE"}, {"pt", "pt-PT"}};
    if (auto it = shared.find(code); it != shared.end()) return it->second;
    return "en-GB";
}

std::string TextToSpeechZelvo::getIdioma() const {
    return localeFor(Idioma::getIdioma(), bridge());
}

void TextToSpeechZelvo::inicializeSpeaker() {
    if (isSound()) bridge().initialise(getIdioma(), enginePackage());
}

void TextToSpeechZelvo::saveSound(bool on) {
    Prefs::setInt(SO, on ? 1 : 0);
}

bool TextToSpeechZelvo::isSound() const {
    return Prefs::getInt(SO, 0) == 1;
}

// Setting the locale before each text picks up a changed interface language. The stop has to come
// before the add: after it, the new text would be dropped along with the old.
void TextToSpeechZelvo::speak(const std::string& txt) {
    inicializeSpeaker();
    bridge().stopSpeech();
    bridge().addSpeech(txt);
}

void TextToSpeechZelvo::read(const std::string& txt) {
    if (isSound())
        speak(txt);
    else
        bridge().stopSpeech();
}

void TextToSpeechZelvo::readTraduccion(const std::string& txt) {
    if (isSound())
        speak(Idioma::getText(txt));
    else
        bridge().stopSpeech();
}

void TextToSpeechZelvo::stop() {
    bridge().stopSpeech();
}

// The bridge outlives this component, so speech is stopped before it goes.
void TextToSpeechZelvo::Destroy() {
    bridge().stopSpeech();
    Runtime::instance().destroy(this);
}

void TextToSpeechZelvo::openSettings() {
    bridge().openSettings();
}

std::string TextToSpeechZelvo::getEngineName() {
    return bridge().defaultEngineName();
}

void TextToSpeechZelvo::onDisable() {
    bridge().stopSpeech();
}

void TextToSpeechZelvo::onQuit() {
    bridge().shutdown();
}
