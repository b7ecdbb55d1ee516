#pragma once
#include "framework/os/OsBridge.h"
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The phone side of the OS bridge on a machine that is no phone: it keeps every request
// so the Android and iPhone paths can be checked, writes one log line for each so a
// player sees what the phone would have been asked, and opens nothing.
class RecordingOsBridge : public OsBridge {
  public:
    std::vector<AndroidIntent> intents;
    struct IosShare {
        std::string message;
        std::string iosPath; // empty for a plain-text share
        bool operator==(const IosShare&) const = default;
    };
    std::vector<IosShare> iosShares;
    std::vector<std::string> clipboard;
    std::vector<std::string> openedUrls;
    std::vector<int> sleepTimeouts;
    std::optional<std::string> installer;
    std::set<std::string> installedApps;

    std::optional<std::string> installerName() override { return installer; }
    void setSleepTimeout(int value) override;
    void openURL(const std::string& url) override;
    bool isAppInstalled(const std::string& package) override {
        return installedApps.count(package) > 0;
    }
    bool copyToClipboard(const std::string& text) override;

  protected:
    explicit RecordingOsBridge(std::string platform) : platform_(std::move(platform)) {}
    void note(const std::string& what) const;
    // What the phone answers for a function it does not have.
    [[noreturn]] static void missingMethod(const std::string& name) {
        throw std::runtime_error("EntryPointNotFoundException: " + name);
    }

  private:
    std::string platform_;
};
