#include "engine/log/Log.h"
#include <gtest/gtest.h>

// Test programs keep stderr quiet; a failing test prints what it logged itself.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Log::setEchoToStderr(getenv("MARLUNE_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
