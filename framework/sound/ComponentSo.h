#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string>

class AudioSource;
class Button;
struct AudioClip;
struct Sprite;

// The effect-sound switch on a button: the picture shows the state, a click flips it.
// Only a stored 1 means on, so a fresh installation plays sounds.
class ComponentSo : public Component {
  public:
    std::shared_ptr<Sprite> soOn;
    std::shared_ptr<Sprite> soOff;
    Ref<Button> b;
    static inline const std::string SO = "ComponentSoss";

    static bool isSound();
    static void saveSound(bool isSound);
    void putSoundImage();
    // Plays `so` on `audio` only while the switch is on.
    static void Play(AudioSource* audio, const std::shared_ptr<AudioClip>& so);

    void onStart() override;
};
