/*
 * Both outputs are made on first request as silent ones, so callers get a usable object before a
 * front end installs a real one.
 */
#include "Audio.h"
#include "../app/Application.h"

AudioPlayer& Audio::player() {
    if (!player_) player_ = std::make_unique<SilentAudioPlayer>();
    return *player_;
}

std::shared_ptr<AudioClip> Audio::clip(const std::string& name) {
    // A new clip is made on each call, and the file is not checked here.
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = Application::packageDataPath() + "/sounds/" + name + ".wav";
    return c;
}

std::shared_ptr<SampleOutput> Audio::sampleOutput() {
    std::lock_guard<std::mutex> lock(outputLock_);
    if (!output_) output_ = std::make_shared<SilentSampleOutput>();
    return output_;
}

void Audio::setSampleOutput(std::shared_ptr<SampleOutput> out) {
    std::lock_guard<std::mutex> lock(outputLock_);
    output_ = out ? std::move(out) : std::make_shared<SilentSampleOutput>();
}
