#pragma once
#include <cstdint>
#include <random>

// The one generator every draw of the game comes from: the order of the answers, the
// answers the 50:50 removes, the verdict phrases, the stars' fill, a new player's id.
// Seeded from the clock when first used; tests set the seed, so a draw that made a
// test fail can be made again.
class Random {
  public:
    static std::mt19937& generator();
    static void seed(uint32_t value);
    // The seed the generator started from (the last one set).
    static uint32_t currentSeed();
    // A whole number from lo to hi, both included.
    template <typename T> static T between(T lo, T hi) {
        return std::uniform_int_distribution<T>(lo, hi)(generator());
    }
};
