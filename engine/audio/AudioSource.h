/*
 * Lets a scene object play its own clip or a passed one; a null clip is ignored.
 */
#pragma once
#include "../core/Component.h"
#include "Audio.h"
#include <memory>

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    void play() {
        if (clip) Audio::player().play(*clip);
    }
    void playOneShot(const std::shared_ptr<AudioClip>& c) {
        if (c) Audio::player().play(*c);
    }
};
