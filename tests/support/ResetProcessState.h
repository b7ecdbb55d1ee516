#pragma once
#include <cstdint>

// Puts back every piece of process-wide state the game keeps, engine to services, as a
// fresh start of the program has it: the runtime and its scene, application facts,
// screen, resources, input, audio, the captured frame, the clocks, an in-memory
// preferences store, configuration, logging switch, language table, ad networks and
// their pacer, OS bridge, games client and hooks, coin counter, question and phrase
// caches, the renderer's caches, and the random generator reseeded with the run's
// seed. Every test fixture calls it before and after each test.
void resetProcessState();

// The seed every test starts its draws from: MARLUNE_TEST_SEED when set, otherwise
// drawn once per run and printed, so a failing draw can be replayed.
uint32_t testSeed();
void setTestSeed(uint32_t seed);
