/*
 * Holds the single generator and its seed in one function-local static, built from the clock on
 * first use.
 */
#include "framework/util/Random.h"
#include <chrono>

namespace {
struct State {
    uint32_t seed;
    std::mt19937 generator;
    explicit State(uint32_t s) : seed(s), generator(s) {}
};

State& state() {
    static State s(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return s;
}
} // namespace

std::mt19937& Random::generator() {
    return state().generator;
}

void Random::seed(uint32_t value) {
    // Assigned in place, so references already handed out by generator() stay valid and continue
    // with the new sequence.
    state() = State(value);
}

uint32_t Random::currentSeed() {
    return state().seed;
}
