#pragma once
#include "../../engine/audio/SampleOutput.h"
#include <mutex>

struct _SDL_AudioStream;

// Plays run-time samples (speech) through the open SDL_mixer device, as the mixer's
// music stream: written samples are converted to the device's format and heard in order.
class MixerSampleOutput : public SampleOutput {
  public:
    // Hooks into the open device; call detach() before the device closes.
    MixerSampleOutput();
    ~MixerSampleOutput() override;
    void write(const int16_t* samples, size_t count, int rate) override;
    void clear() override;
    void detach();

  private:
    static void fill(void* self, unsigned char* stream, int len);
    std::mutex lock_;
    _SDL_AudioStream* stream_ = nullptr;
    int rate_ = 0;
    int deviceRate_ = 0, deviceChannels_ = 0;
    unsigned short deviceFormat_ = 0;
    bool attached_ = false;
};
