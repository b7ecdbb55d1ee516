/*
 * Shows and flips the speech switch held by the shared TextToSpeechZelvo instance. Without a
 * button the picture still shows the state, but nothing here changes it.
 */
#include "framework/tts/ComponentSpeech.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/tts/TextToSpeechZelvo.h"

void ComponentSpeech::putSpeechImage() {
    if (Image* img = getComponent<Image>())
        img->sprite = TextToSpeechZelvo::instance()->isSound() ? speechOn : speechOff;
}

void ComponentSpeech::onStart() {
    putSpeechImage();
    Button* b = getComponent<Button>();
    if (!b) return;
    Ref<ComponentSpeech> self(this);
    b->addListener([self] {
        TextToSpeechZelvo* tts = TextToSpeechZelvo::instance();
        bool on = !tts->isSound();
        tts->saveSound(on);
        if (on)
            tts->inicializeSpeaker();
        else
            tts->stop();
        // Comes after saveSound() because putSpeechImage() reads the state back through isSound().
        if (ComponentSpeech* s = self.get()) s->putSpeechImage();
    });
}
