#include "engine/log/Log.h"
#include "support/ResetProcessState.h"
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {
// Says after each failing test how to run its draws again.
class SeedOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (info.result() && info.result()->Failed())
            std::printf("[   SEED   ] MARLUNE_TEST_SEED=%u replays the draws of %s.%s\n",
                        testSeed(), info.test_suite_name(), info.name());
    }
};

uint32_t chooseSeed() {
    if (const char* s = std::getenv("MARLUNE_TEST_SEED"); s && *s) {
        try {
            return static_cast<uint32_t>(std::stoul(s));
        } catch (const std::exception&) {
            std::fprintf(stderr, "MARLUNE_TEST_SEED=%s is not a number; drawing a seed\n", s);
        }
    }
    return std::random_device{}();
}
} // namespace

// Test programs keep stderr quiet; a failing test prints what it logged itself.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Log::setEchoToStderr(getenv("MARLUNE_TEST_LOG") != nullptr);
    setTestSeed(chooseSeed());
    // Not into a test listing: CTest reads every line of it as a test name.
    if (!GTEST_FLAG_GET(list_tests))
        std::printf("[   SEED   ] %u (MARLUNE_TEST_SEED=%u replays this run's draws)\n", testSeed(),
                    testSeed());
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeedOnFailure);
    resetProcessState();
    return RUN_ALL_TESTS();
}
