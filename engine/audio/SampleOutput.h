#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// Where sound made at run time goes (the speech synthesiser's samples): mono signed
// 16-bit samples at a given rate. Both calls may come from any thread.
class SampleOutput {
  public:
    virtual ~SampleOutput() = default;
    // Queues samples after whatever is still waiting to be heard.
    virtual void write(const int16_t* samples, size_t count, int rate) = 0;
    // Drops everything not heard yet.
    virtual void clear() = 0;
};

// No sound device: nothing is heard, the samples are only counted.
class SilentSampleOutput : public SampleOutput {
  public:
    void write(const int16_t*, size_t count, int rate) override {
        written += count;
        lastRate = rate;
    }
    void clear() override { clears += 1; }
    std::atomic<size_t> written{0};
    std::atomic<int> lastRate{0};
    std::atomic<int> clears{0};
};
