#pragma once
#include "AndroidIntent.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the game asks of the operating system: sharing, opening URLs and store pages,
// the installer name, the screen sleep timeout and the installed-application test.
// Each phone path calls only what that phone has; the others throw the missing-method
// error a phone would give, and the callers catch it.
//
// Header only: the bridges live in services/, and the composition root in app/
// installs the one of the running platform.
class OsBridge {
  public:
    virtual ~OsBridge() = default;

    // Android, the Java bridge: starts the intent on the current activity.
    virtual void startActivity(const AndroidIntent& intent) = 0;
    // iPhone: the native functions _TAG_ShareSimpleText and _TAG_ShareTextWithImage.
    virtual void shareSimpleText(const std::string& message) = 0;
    virtual void shareTextWithImage(const std::string& iosPath, const std::string& message) = 0;
    // Desktop: puts the text on the clipboard; false when no clipboard could take it.
    virtual bool copyToClipboard(const std::string& text) = 0;

    // Opens the URL with the OS. The caller has checked the scheme; bridges check again.
    virtual void openURL(const std::string& url) = 0;
    // The store that installed this application; none when unknown.
    virtual std::optional<std::string> installerName() = 0;
    // -1: never sleep; any other value hands the timeout back to the OS.
    virtual void setSleepTimeout(int value) = 0;
    virtual bool isAppInstalled(const std::string& package) = 0;
    // Called on the main thread with a URL that nothing on the machine opened (no
    // browser, no mail program). Only the desktop bridge can tell; a phone always opens.
    virtual void setNothingOpened(std::function<void(const std::string& url)>) {}

    // The installed bridge, or nullptr before start-up installed one.
    static OsBridge* current() { return installed_.get(); }
    static void install(std::unique_ptr<OsBridge> bridge) { installed_ = std::move(bridge); }
    static void resetForTests() { installed_.reset(); }

  private:
    static inline std::unique_ptr<OsBridge> installed_;
};
