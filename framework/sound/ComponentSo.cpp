/*
 * Keeps the sound switch in the preferences, not in the component, so Play() and the picture read
 * the same value. A click flips that value and redraws its own button; another switch on screen
 * keeps its picture until its putSoundImage() runs.
 */
#include "ComponentSo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/log/Logs.h"

bool ComponentSo::isSound() {
    return Prefs::getInt(SO, 1) == 1;
}

void ComponentSo::saveSound(bool on) {
    Prefs::setInt(SO, on ? 1 : 0);
}

void ComponentSo::putSoundImage() {
    Image* img = getComponent<Image>();
    if (!img) {
        Logs::warn("ComponentSo: no image on " +
                   (sceneObject() ? sceneObject()->name() : std::string("?")) +
                   " to show the sound switch");
        return;
    }
    img->sprite = isSound() ? soOn : soOff;
}

void ComponentSo::Play(AudioSource* audio, const std::shared_ptr<AudioClip>& so) {
    // Tested only when a clip starts, so switching sound off does not stop one already playing.
    if (!isSound() || !audio) return;
    audio->clip = so;
    audio->play();
}

void ComponentSo::onStart() {
    b = getComponent<Button>();
    putSoundImage();
    if (Button* button = b.get()) {
        Ref<ComponentSo> self(this);
        button->addListener([self] {
            saveSound(!isSound());
            if (ComponentSo* s = self.get()) s->putSoundImage();
        });
    }
}
