#pragma once
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/image/Texture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiEvents.h"
#include "support/ResetProcessState.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Every test starts from the state of a fresh program (resetProcessState) with a
// private temporary data folder, and leaves nothing behind for the next.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProcessState();
        dataDir = std::filesystem::temp_directory_path() /
                  ("marlune-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        Application::setPersistentDataPath(dataDir.string());
    }
    void TearDown() override {
        resetProcessState();
        std::filesystem::remove_all(dataDir);
    }
    // Runs n frames of 1/60 s.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            Runtime::instance().frame(dt);
    }
    Runtime& rt() { return Runtime::instance(); }
    std::filesystem::path dataDir;
    static inline int counter = 0;
};
