#pragma once
#include "framework/config/AppParams.h"
#include "framework/config/GameConfig.h"
#include "framework/log/Logs.h"
#include "support/EngineFixture.h"
#include <cstdlib>
#include <string>
#include <vector>

// The engine fixture plus environment variables a test sets (setEnv) removed again
// after it, before the configuration is read afresh for the next test.
class SpineFixture : public EngineFixture {
  protected:
    void TearDown() override {
        for (const auto& name : env_)
            unsetenv(name.c_str());
        EngineFixture::TearDown();
    }
    void setEnv(const std::string& name, const std::string& value) {
        setenv(name.c_str(), value.c_str(), 1);
        env_.push_back(name);
    }
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::vector<std::string> env_;
};
