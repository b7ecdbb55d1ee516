/*
 * Hands the game's requests to open a link, copy text or keep the screen awake to helper programs
 * and SDL on a Linux desktop. A URL that fails to open goes into a mutex-guarded list, filled from
 * the launcher's exit callback and emptied by a frame hook that calls the game's handler. The
 * phone-only calls throw std::runtime_error.
 */
#include "LinuxOsBridge.h"
#include "ProcessLauncher.h"
#include "engine/app/Clipboard.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "framework/os/UrlPolicy.h"
#include <SDL.h>
#include <cstdlib>
#include <stdexcept>

LinuxOsBridge::LinuxOsBridge()
    : LinuxOsBridge(
          [](const std::vector<std::string>& argv, const std::optional<std::string>& in,
             std::function<void(int)> onExit) {
              return ProcessLauncher::spawn(argv, in, std::move(onExit));
          },
          [](const std::string& name) -> std::optional<std::string> {
              const char* v = std::getenv(name.c_str());
              // A variable set to the empty string counts as unset, so an empty WAYLAND_DISPLAY
              // sends clipboardCommand() on to the DISPLAY check.
              if (!v || !*v) return std::nullopt;
              return std::string(v);
          },
          [](const std::string& program) { return ProcessLauncher::onPath(program); }) {}

LinuxOsBridge::LinuxOsBridge(Launcher launcher, Lookup env,
                             std::function<bool(const std::string&)> onPath)
    : launch_(std::move(launcher)), env_(std::move(env)), onPath_(std::move(onPath)) {}

void LinuxOsBridge::openURL(const std::string& url) {
    // A refused URL is only logged; it does not enter the list that the frame hook reports from.
    if (!UrlPolicy::isAllowed(url, allowedSchemes)) {
        Log::warning("Not opening \"" + url +
                     "\": only http, https, mailto and the store links are opened");
        return;
    }
    // xdg-open ends non-zero when no program on the machine takes the URL (no browser,
    // no mail program): the game is told on a later frame and can say so.
    auto unopened = unopened_;
    // Holds the shared list rather than `this`, because the helper may exit after the bridge is
    // destroyed.
    auto unopenedBy = [unopened, url](int status) {
        if (status == 0) return;
        std::lock_guard<std::mutex> lock(unopened->mutex);
        unopened->urls.push_back(url);
    };
    if (!launch_({"xdg-open", url}, std::nullopt, unopenedBy)) {
        Log::warning("Could not open " + url +
                     ": xdg-open did not start (is xdg-utils installed?)");
        // No process means no exit callback, so the failure is queued here; any non-zero status
        // would do the same.
        unopenedBy(127);
    }
}

void LinuxOsBridge::setNothingOpened(std::function<void(const std::string& url)> handler) {
    nothingOpened_ = std::move(handler);
    if (drain_.installed() || !nothingOpened_) return;
    auto unopened = unopened_;
    drain_ = Runtime::instance().addFrameHook([unopened, handler = nothingOpened_] {
        std::vector<std::string> urls;
        {
            // Swapping keeps the lock short and lets handlers run without it: a handler that calls
            // openURL() may reach unopenedBy(), which takes this same non-recursive mutex.
            std::lock_guard<std::mutex> lock(unopened->mutex);
            urls.swap(unopened->urls);
        }
        for (const auto& url : urls)
            handler(url);
    });
}

std::optional<std::vector<std::string>> LinuxOsBridge::clipboardCommand() const {
    // With both displays set but no wl-copy on PATH, the search falls through to the X tools,
    // xclip before xsel.
    if (env_("WAYLAND_DISPLAY") && onPath_("wl-copy")) return std::vector<std::string>{"wl-copy"};
    if (env_("DISPLAY")) {
        if (onPath_("xclip")) return std::vector<std::string>{"xclip", "-selection", "clipboard"};
        if (onPath_("xsel")) return std::vector<std::string>{"xsel", "--clipboard", "--input"};
    }
    return std::nullopt;
}

bool LinuxOsBridge::copyToClipboard(const std::string& text) {
    // The front end's own clipboard first (SDL in the window, OSC 52 in the terminal);
    // a session tool where it has none.
    if (Clipboard::copy(text)) return true;
    auto cmd = clipboardCommand();
    if (!cmd) return false;
    // True means only that the tool started; its exit status is not listened for.
    return launch_(*cmd, text, nullptr);
}

// Only -1 holds the screen saver off; another value, such as 30, lets it run again.
void LinuxOsBridge::setSleepTimeout(int value) {
    // Without a window (terminal, headless) SDL has no video device and these do nothing.
    screenSaverHeld_ = value == -1;
    if (screenSaverHeld_)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void LinuxOsBridge::startActivity(const AndroidIntent&) {
    throw std::runtime_error("No Java bridge on the desktop player");
}

void LinuxOsBridge::shareSimpleText(const std::string&) {
    throw std::runtime_error("EntryPointNotFoundException: _TAG_ShareSimpleText");
}

void LinuxOsBridge::shareTextWithImage(const std::string&, const std::string&) {
    throw std::runtime_error("EntryPointNotFoundException: _TAG_ShareTextWithImage");
}
