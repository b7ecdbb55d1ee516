#include "services/tts/EspeakSpeechBridge.h"
#include "engine/audio/Audio.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <set>

namespace {
// espeak-ng's state is the process's: one start, at most one end, one caller at a time.
struct Engine {
    std::mutex lock;  // start and end
    std::mutex synth; // one utterance at a time, whichever bridge asks
    bool tried = false;
    std::atomic<bool> terminated{false};
    std::atomic<int> rate{0}; // 0: not running
    std::set<std::string> languages;
    std::string version;
    // Whose utterance the callback serves (set and read on the synthesising thread).
    EspeakSpeechBridge* speaking = nullptr;
};

Engine& engine() {
    static Engine e;
    return e;
}

int synthCallback(short* wav, int count, espeak_EVENT*);

// Starts espeak-ng the first time only; the caller holds the engine's lock.
void startEngine(Engine& e) {
    if (e.tried) return;
    e.tried = true;
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        Log::warning("Speech: the synthesiser could not start; speech stays silent");
        return;
    }
    e.rate = rate;
    espeak_SetSynthCallback(synthCallback);
    if (const char* v = espeak_Info(nullptr)) e.version = v;
    // Each voice lists its languages as a priority byte, a name and a NUL, ended by a
    // zero priority.
    if (const espeak_VOICE** voices = espeak_ListVoices(nullptr))
        for (const espeak_VOICE** v = voices; *v; ++v)
            for (const char* p = (*v)->languages; p && *p; p += std::strlen(p + 1) + 2)
                e.languages.insert(p + 1);
}

// The engine, started by the first thing that needs it: its voices and data cost memory
// a game with speech off (the default) never needs.
Engine& started() {
    Engine& e = engine();
    std::lock_guard<std::mutex> l(e.lock);
    if (!e.terminated) startEngine(e);
    return e;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Long texts are cut: a question is a few lines, and outside data must not hold the
// worker for minutes.
constexpr size_t MAX_TEXT_BYTES = 4000;
} // namespace

// The bridge whose utterance is being synthesised answers; 1 stops espeak-ng at once
// (espeak_Cancel does not stop text already being synthesised).
int EspeakSpeechBridge::onSamples(short* wav, int count, void*) {
    EspeakSpeechBridge* self = engine().speaking;
    if (!self) return 1;
    std::lock_guard<std::mutex> w(self->writeLock_);
    if (self->speaking_ != self->generation_.load() || self->quit_) {
        self->cut_ = true;
        return 1;
    }
    if (wav && count > 0) {
        Audio::sampleOutput()->write(wav, size_t(count), engine().rate);
        self->samples_ += size_t(count);
    }
    return 0;
}

namespace {
int synthCallback(short* wav, int count, espeak_EVENT* events) {
    return EspeakSpeechBridge::onSamples(wav, count, events);
}
} // namespace

EspeakSpeechBridge::EspeakSpeechBridge() {
    worker_ = std::thread([this] { run(); });
}

EspeakSpeechBridge::~EspeakSpeechBridge() {
    {
        std::lock_guard<std::mutex> w(writeLock_);
        std::lock_guard<std::mutex> l(lock_);
        quit_ = true;
        jobs_.clear();
        ++generation_;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool EspeakSpeechBridge::available() const {
    Engine& e = started();
    std::lock_guard<std::mutex> l(e.lock);
    return e.rate > 0 && !e.terminated && !shutDown_;
}

int EspeakSpeechBridge::sampleRate() {
    Engine& e = started();
    std::lock_guard<std::mutex> l(e.lock);
    return e.rate;
}

std::string EspeakSpeechBridge::voiceFor(const std::string& locale) {
    Engine& e = started();
    std::lock_guard<std::mutex> l(e.lock);
    std::string full = lower(locale);
    if (e.languages.count(full)) return full;
    std::string language = full.substr(0, full.find('-'));
    return e.languages.count(language) ? language : "";
}

bool EspeakSpeechBridge::hasVoice(const std::string& locale) {
    return !voiceFor(locale).empty();
}

void EspeakSpeechBridge::ensureHook() {
    if (!hook_.installed()) hook_ = Runtime::instance().addFrameHook([this] { deliver(); });
}

void EspeakSpeechBridge::initialise(const std::string& locale, const std::string&) {
    record("initialise " + locale);
    ensureHook();
    if (shutDown_) return;
    std::lock_guard<std::mutex> l(lock_);
    jobs_.push_back({Job::Voice, locale, generation_.load()});
    wake_.notify_one();
}

void EspeakSpeechBridge::addSpeech(const std::string& text) {
    record("add " + text);
    ensureHook();
    if (shutDown_) return;
    std::lock_guard<std::mutex> l(lock_);
    jobs_.push_back({Job::Speak, text.substr(0, MAX_TEXT_BYTES), generation_.load()});
    wake_.notify_one();
}

void EspeakSpeechBridge::stopSpeech() {
    record("stop");
    ensureHook();
    std::lock_guard<std::mutex> w(writeLock_);
    {
        std::lock_guard<std::mutex> l(lock_);
        ++generation_;
        // Voice changes still apply to what comes next; only speech is dropped.
        std::erase_if(jobs_, [](const Job& j) { return j.kind == Job::Speak; });
    }
    Audio::sampleOutput()->clear();
}

void EspeakSpeechBridge::shutdown() {
    if (shutDown_) return;
    record("shutdown");
    {
        std::lock_guard<std::mutex> w(writeLock_);
        std::lock_guard<std::mutex> l(lock_);
        shutDown_ = true;
        quit_ = true;
        jobs_.clear();
        ++generation_;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    Audio::sampleOutput()->clear();
    // The synthesis lock first, as a worker takes it (another bridge's may still speak).
    Engine& e = engine();
    std::lock_guard<std::mutex> s(e.synth);
    std::lock_guard<std::mutex> l(e.lock);
    if (e.rate > 0 && !e.terminated) espeak_Terminate();
    e.terminated = true;
}

void EspeakSpeechBridge::openSettings() {
    record("settings");
    Log::info("Speech: this desktop has no speech settings screen; espeak-ng reads aloud");
}

std::string EspeakSpeechBridge::defaultEngineName() {
    Engine& e = started();
    std::lock_guard<std::mutex> l(e.lock);
    return e.version.empty() ? "espeak-ng" : "espeak-ng " + e.version;
}

void EspeakSpeechBridge::deliver() {
    std::lock_guard<std::mutex> l(lock_);
    for (Utterance& u : done_)
        finished_.push_back(std::move(u));
    done_.clear();
}

void EspeakSpeechBridge::waitUntilIdle() {
    {
        std::unique_lock<std::mutex> l(lock_);
        idle_.wait(l, [this] { return quit_ || (jobs_.empty() && !busy_); });
    }
    deliver();
}

void EspeakSpeechBridge::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> l(lock_);
            busy_ = false;
            idle_.notify_all();
            wake_.wait(l, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        if (job.kind == Job::Voice)
            voice_ = job.arg;
        else if (job.generation == generation_.load())
            speakNow(job);
    }
}

void EspeakSpeechBridge::speakNow(const Job& job) {
    Engine& e = started();
    Utterance u{job.arg, voice_, 0, false};
    if (e.rate > 0 && !e.terminated) {
        std::lock_guard<std::mutex> s(e.synth);
        std::string name = voiceFor(voice_);
        if (name.empty()) name = lower(voice_);
        espeak_VOICE spec{};
        spec.languages = name.c_str();
        if (espeak_SetVoiceByProperties(&spec) != EE_OK)
            Log::warning("Speech: no voice for '" + voice_ + "'; the last voice reads on");
        {
            std::lock_guard<std::mutex> w(writeLock_);
            speaking_ = job.generation;
            samples_ = 0;
            cut_ = false;
        }
        e.speaking = this;
        espeak_Synth(job.arg.c_str(), job.arg.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                     nullptr, nullptr);
        e.speaking = nullptr;
        std::lock_guard<std::mutex> w(writeLock_);
        u.samples = samples_;
        u.stopped = cut_;
    }
    {
        std::lock_guard<std::mutex> l(lock_);
        done_.push_back(std::move(u));
    }
    LoopWake::wake();
}
