#pragma once
#include "engine/core/Component.h"
#include <memory>

struct Sprite;

// The speech switch on a button: the picture shows whether texts are read aloud, a click
// flips it (turning it off silences what is being read).
class ComponentSpeech : public Component {
  public:
    std::shared_ptr<Sprite> speechOn;
    std::shared_ptr<Sprite> speechOff;

    void putSpeechImage();
    void onStart() override;
};
