/*
 * Passes mono 16-bit samples through an SDL audio stream, which converts them to the device's
 * rate, format and channels. write() queues them, and SDL_mixer calls fill() on its audio thread
 * to take them out; lock_ guards the stream between the two. After detach(), writes are dropped.
 */
#include "MixerSampleOutput.h"
#include "../../engine/log/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>

MixerSampleOutput::MixerSampleOutput() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Zero means no device is open: the output stays unattached and write() ignores its samples.
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) return;
    deviceRate_ = freq;
    deviceChannels_ = channels;
    deviceFormat_ = format;
    Mix_HookMusic(&MixerSampleOutput::fill, this);
    attached_ = true;
}

MixerSampleOutput::~MixerSampleOutput() {
    detach();
    std::lock_guard<std::mutex> l(lock_);
    if (stream_) SDL_FreeAudioStream(stream_);
    stream_ = nullptr;
}

void MixerSampleOutput::detach() {
    {
        std::lock_guard<std::mutex> l(lock_);
        // Makes a second call harmless, as when the destructor follows an explicit detach().
        if (!attached_) return;
        attached_ = false;
    }
    // Not under lock_: unhooking waits for a fill under way, which takes lock_.
    Mix_HookMusic(nullptr, nullptr);
}

void MixerSampleOutput::write(const int16_t* samples, size_t count, int rate) {
    std::lock_guard<std::mutex> l(lock_);
    if (!attached_ || rate <= 0) return;
    // A stream has one fixed input rate, so a change from 22050 to 16000 replaces it, dropping
    // samples not yet played.
    if (!stream_ || rate != rate_) {
        if (stream_) SDL_FreeAudioStream(stream_);
        stream_ = SDL_NewAudioStream(AUDIO_S16SYS, 1, rate, deviceFormat_, Uint8(deviceChannels_),
                                     deviceRate_);
        rate_ = rate;
        if (!stream_) {
            Log::warning(std::string("Speech cannot be played: ") + SDL_GetError());
            return;
        }
    }
    SDL_AudioStreamPut(stream_, samples, int(count * sizeof(int16_t)));
}

void MixerSampleOutput::clear() {
    std::lock_guard<std::mutex> l(lock_);
    if (stream_) SDL_AudioStreamClear(stream_);
}

void MixerSampleOutput::fill(void* self, unsigned char* out, int len) {
    auto* me = static_cast<MixerSampleOutput*>(self);
    int got = 0;
    {
        std::lock_guard<std::mutex> l(me->lock_);
        if (me->stream_) got = SDL_AudioStreamGet(me->stream_, out, len);
    }
    // An error counts as no data. The rest of the buffer is silenced: with len 4096 and 1000 bytes
    // got, the last 3096 become zero.
    if (got < 0) got = 0;
    if (got < len) std::memset(out + got, 0, size_t(len - got));
}
