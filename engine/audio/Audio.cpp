#include "Audio.h"
#include "../app/Application.h"

AudioPlayer& Audio::player() {
    if (!player_) player_ = std::make_unique<SilentAudioPlayer>();
    return *player_;
}

std::shared_ptr<AudioClip> Audio::clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = Application::packageDataPath() + "/sounds/" + name + ".wav";
    return c;
}
