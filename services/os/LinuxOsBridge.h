#pragma once
#include "engine/core/ScopedFrameHook.h"
#include "framework/os/OsBridge.h"
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The desktop player's OS: URLs open with xdg-open (and a URL it could not open is told
// to the game), sharing goes to the front end's clipboard (or wl-copy, xclip or xsel,
// whichever the session has), and the screen saver is held
// off while the game asks the screen to stay on. Every helper is started with an
// argument vector, never through a shell.
class LinuxOsBridge : public OsBridge {
  public:
    // Starts argv[0] from PATH with the optional text on its standard input; `onExit`
    // (may be empty) hears its exit status from another thread.
    using Launcher = std::function<bool(const std::vector<std::string>& argv,
                                        const std::optional<std::string>& stdinText,
                                        std::function<void(int status)> onExit)>;
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    LinuxOsBridge();
    // For tests: what starts programs, reads the environment and finds programs on PATH.
    LinuxOsBridge(Launcher launcher, Lookup env, std::function<bool(const std::string&)> onPath);

    // Schemes openURL lets through: the web ones and the store schemes the game builds.
    std::set<std::string> allowedSchemes{"http", "https", "mailto", "market", "amzn"};

    void openURL(const std::string& url) override;
    bool copyToClipboard(const std::string& text) override;
    std::optional<std::string> installerName() override { return std::nullopt; }
    void setSleepTimeout(int value) override;
    bool isAppInstalled(const std::string&) override { return false; }
    void setNothingOpened(std::function<void(const std::string& url)> handler) override;
    void startActivity(const AndroidIntent&) override;
    void shareSimpleText(const std::string&) override;
    void shareTextWithImage(const std::string&, const std::string&) override;

    // The clipboard command for this session, none when there is no tool or no display.
    std::optional<std::vector<std::string>> clipboardCommand() const;
    bool screenSaverHeld() const { return screenSaverHeld_; }

  private:
    Launcher launch_;
    Lookup env_;
    std::function<bool(const std::string&)> onPath_;
    bool screenSaverHeld_ = false;
    // URLs xdg-open could not open, from its reaping thread to the next frame.
    struct Unopened {
        std::mutex mutex;
        std::vector<std::string> urls;
    };
    std::shared_ptr<Unopened> unopened_ = std::make_shared<Unopened>();
    std::function<void(const std::string&)> nothingOpened_;
    ScopedFrameHook drain_;
};
