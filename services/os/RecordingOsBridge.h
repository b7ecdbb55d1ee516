#pragma once
#include "framework/os/OsBridge.h"
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// An OS bridge on paper: it keeps every request, writes one log line for each so a
// player sees what the phone would have been asked, and opens nothing. The phone
// stand-ins build on it (each throws for what its phone lacks); tests use it as it is.
class RecordingOsBridge : public OsBridge {
  public:
    explicit RecordingOsBridge(std::string platform = "recording")
        : platform_(std::move(platform)) {}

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

    void startActivity(const AndroidIntent& intent) override;
    void shareSimpleText(const std::string& message) override;
    void shareTextWithImage(const std::string& iosPath, const std::string& message) override;
    std::optional<std::string> installerName() override { return installer; }
    void setSleepTimeout(int value) override;
    void openURL(const std::string& url) override;
    bool isAppInstalled(const std::string& package) override {
        return installedApps.count(package) > 0;
    }
    bool copyToClipboard(const std::string& text) override;

  protected:
    void note(const std::string& what) const;
    // What the phone answers for a function it does not have.
    [[noreturn]] static void missingMethod(const std::string& name) {
        throw std::runtime_error("EntryPointNotFoundException: " + name);
    }

  private:
    std::string platform_;
};
