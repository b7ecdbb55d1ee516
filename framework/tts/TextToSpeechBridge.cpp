/*
 * Owns the one speech bridge: installing another destroys the previous one, so don't keep the
 * reference installed() returns.
 */
#include "framework/tts/TextToSpeechBridge.h"
#include "framework/tts/SilentSpeechBridge.h"

TextToSpeechBridge& TextToSpeechBridge::installed() {
    if (!installed_) installed_ = std::make_unique<SilentSpeechBridge>();
    return *installed_;
}

void TextToSpeechBridge::install(std::unique_ptr<TextToSpeechBridge> bridge) {
    installed_ = std::move(bridge);
}
