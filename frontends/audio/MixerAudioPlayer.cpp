/*
 * Loads each clip once, keeps it by path and plays it on a free SDL_mixer channel. open() starts
 * SDL audio and the mixer before handing the player and the speech output to Audio; close() takes
 * both back before the device closes.
 */
#include "MixerAudioPlayer.h"
#include "../../engine/log/Log.h"
#include "MixerSampleOutput.h"
#include <SDL.h>
#include <SDL_mixer.h>

bool MixerAudioPlayer::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("No sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Up to eight clips sound at once; a ninth finds no free channel and play() logs a warning.
    Mix_AllocateChannels(8);
    open_ = true;
    Audio::setPlayer(std::unique_ptr<AudioPlayer>(new MixerAudioPlayer()));
    // Speech is heard through the same device.
    auto speech = std::make_shared<MixerSampleOutput>();
    // Held weakly, so that close() can detach an output someone still uses without keeping it
    // alive itself.
    speech_ = speech;
    Audio::setSampleOutput(speech);
    return true;
}

void MixerAudioPlayer::close() {
    if (!open_) return;
    // The player frees its chunks before the device goes away.
    Audio::setPlayer(std::make_unique<SilentAudioPlayer>());
    // A speech worker may still hold the output: it goes silent before the device goes.
    Audio::setSampleOutput(nullptr);
    if (auto speech = speech_.lock()) speech->detach();
    speech_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

MixerAudioPlayer::~MixerAudioPlayer() {
    // Channels stop first, because a chunk must not be freed while it plays.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
}

void MixerAudioPlayer::play(const AudioClip& clip) {
    auto it = chunks_.find(clip.path);
    if (it == chunks_.end()) {
        Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
        if (!c) Log::warning("Sound '" + clip.name + "' cannot be played: " + Mix_GetError());
        // A failed load is stored as null too, so it is logged once and not tried again on later
        // plays.
        it = chunks_.emplace(clip.path, c).first;
    }
    if (it->second && Mix_PlayChannel(-1, it->second, 0) < 0)
        Log::warning(std::string("Sound '") + clip.name + "': " + Mix_GetError());
}
