/*
 * Gathers the game's dealings with the world outside its scenes: toasts and timers, sharing, mail,
 * store pages and links, and the configured addresses behind them. The platform decides which
 * text, link or native call is used, and native calls go through os(), which stands in a throwing
 * bridge when none is installed. Most callers therefore catch and log, so that a missing phone
 * function does not stop the game. Links opened here pass through openURL, which checks the scheme
 * before the system sees the address.
 */
#include "Util.h"
#include "GeneralSharingiOSBridge.h"
#include "engine/app/Application.h"
#include "engine/app/SceneCapture.h"
#include "engine/core/WallClock.h"
#include "engine/image/Texture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/Text.h"
#include "framework/config/AppParams.h"
#include "framework/config/GameConfig.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/os/OsBridge.h"
#include "framework/os/UrlPolicy.h"
#include "framework/platform/IphoneId.h"
#include "framework/platform/Platform.h"
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace {
std::string tr(const std::string& tag) {
    return Idioma::getText(tag);
}

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced again
// without end. An empty `from` matches everywhere and is turned away first.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// Stands where no bridge was installed: every call fails the way a missing phone method
// does, and the callers log it. The start-up (app/) installs the real one.
class MissingOsBridge : public OsBridge {
  public:
    void startActivity(const AndroidIntent&) override { missing(); }
    void shareSimpleText(const std::string&) override { missing(); }
    void shareTextWithImage(const std::string&, const std::string&) override { missing(); }
    bool copyToClipboard(const std::string&) override { missing(); }
    void openURL(const std::string&) override { missing(); }
    std::optional<std::string> installerName() override { missing(); }
    void setSleepTimeout(int) override { missing(); }
    bool isAppInstalled(const std::string&) override { missing(); }

  private:
    // Being noreturn lets the overrides with a result call it without a return statement.
    [[noreturn]] static void missing() {
        throw std::logic_error("No OS bridge is installed; the composition root installs one "
                               "at start-up (OsBridge::install).");
    }
};
// The configured link under `key` when `schemes` allow it, else the built-in one.
std::string configuredLink(const std::string& key, const std::string& def,
                           const std::set<std::string>& schemes) {
    // A key that is not set falls back silently; a value that is set but refused also leaves a
    // warning, so a mistake in the settings can be noticed.
    auto v = GameConfig::find(key);
    if (!v) return def;
    if (UrlPolicy::isAllowed(*v, schemes)) return *v;
    Log::warning("Settings: " + key + " is not a link the game opens; using " + def);
    return def;
}

std::set<std::string> linkSchemes() {
    return {"http", "https"};
}

// Clears every object with the toast tag, not one remembered toast, so the sequence holds no
// pointer that could go stale while it waits.
Sequence removeToasts(double seconds) {
    co_await waitSeconds(seconds);
    for (SceneObject* o : Runtime::instance().findAllWithTag(Util::TOAST_TAG))
        Runtime::instance().destroy(o);
}

// The callback is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the wait. An exception from the callback is logged here and does
// not reach whatever runs the sequence.
Sequence delayed(double seconds, std::function<void()> callback) {
    co_await waitSeconds(seconds);
    try {
        callback();
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}
} // namespace

// ---- Toasts and timing --------------------------------------------------------------

void Util::showToast(Component* mb, const std::string& text, double seconds) {
    // One toast at a time: while a tagged object exists, a new message is dropped, not queued.
    if (Runtime::instance().findWithTag(TOAST_TAG)) return;
    SceneObject* toast = Resources::instantiate(TOAST_TEMPLATE);
    if (!toast) return;
    SceneObject* label = toast->findChild("Toast/TextToast");
    if (Text* t = label ? label->getComponent<Text>() : nullptr)
        t->text = text;
    else
        Logs::error("The CanvasToast template has no Toast/TextToast text; the toast is empty");
    // The host may be null, as in the calls from desktopShare and nothingOpened. Then no sequence
    // runs and the timed destroy below is what removes the toast.
    Ref<Component> host(mb);
    if (host) host->startSequence(removeToasts(seconds));
    // A toast whose host goes first would otherwise stay and block every later toast.
    Runtime::instance().destroy(toast, seconds);
}

// The timer runs as a sequence on `mb`, so a component is required. Without one the action is
// neither run at once nor kept for later.
void Util::delayAction(Component* mb, double dTime, std::function<void()> callback) {
    Ref<Component> host(mb);
    if (!host) {
        Logs::warn("delayAction: no component to run the timer on; the action is dropped");
        return;
    }
    host->startSequence(delayed(dTime, std::move(callback)));
}

void Util::screenOn() {
    // Without an installed bridge this call throws; it is logged and the caller carries on with
    // the sleep setting unchanged.
    try {
        os().setSleepTimeout(-1);
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}

void Util::screenOff() {
    try {
        os().setSleepTimeout(1);
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}

bool Util::isFirtsTime(const std::string& tag) {
    // The default of 1 makes a tag that was never stored count as a first time. It stays so until
    // doneFirtsTime stores 0, so the caller must call that once the first-time work is done.
    return Prefs::getInt(tag, 1) == 1;
}

void Util::doneFirtsTime(const std::string& tag) {
    Prefs::setInt(tag, 0);
}

// ---- Sharing ------------------------------------------------------------------------

std::string Util::textWithAppName(const std::string& tag) {
    // The product name is filled in after translation, so each language can place the tag where
    // its grammar wants it.
    return replaceAll(tr(tag), APP_NAME_TAG, Application::productName());
}

void Util::share() {
    share(textWithAppName("compartir_punts"));
}

// Appends the download link itself, so callers pass the message without it. Android gets a send
// intent, the iPhone its native sharing, and other platforms the clipboard.
void Util::share(const std::string& txt) {
    std::string text = txt + " " + getDownloadLink();
    try {
        if (Platform::isAndroid()) {
            AndroidIntent intent;
            intent.setAction(AndroidIntent::ACTION_SEND);
            intent.setType("text/plain");
            intent.putExtra(AndroidIntent::EXTRA_TEXT, text);
            os().startActivity(intent);
        } else if (Platform::isIPhone()) {
            GeneralSharingiOSBridge::ShareSimpleText(text);
        } else {
            desktopShare(text);
        }
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}

// A false result shows the text itself in a longer toast, so the player can still read it. An
// exception is not handled here; both callers catch it.
void Util::desktopShare(const std::string& text) {
    // A desktop has no share sheet: the clipboard is where a player pastes from.
    if (os().copyToClipboard(text))
        showToast(nullptr, tr("shared_to_clipboard"), 2.5);
    else
        showToast(nullptr, text, 4);
}

// Only Android shares a picture; the iPhone and the desktop get the text with the link. On Android
// the steps depend on each other: draw, encode, write the file, close it, then hand its path to
// the intent. A failure to encode or write ends the share with nothing sent.
void Util::shareWithScreenShot(const std::string& txt) {
    std::string text = txt + " " + getDownloadLink();
    try {
        if (Platform::isIPhone()) {
            GeneralSharingiOSBridge::ShareSimpleText(text);
            return;
        }
        if (!Platform::isAndroid()) {
            desktopShare(text);
            return;
        }
        // The screen drawn afresh, as the player sees it.
        std::optional<Texture> shot = SceneCapture::screen();
        if (!shot) {
            Logs::warn("shareWithScreenShot: the screen cannot be drawn; sharing the text alone");
            // Passes `txt` and not `text`, because share adds the link again.
            share(txt);
            return;
        }
        Texture& rgb = *shot; // the picture is opaque, as a 24-bit screen read is
        // Pixels are four bytes each with alpha last, so the loop touches bytes 3, 7, 11 and so
        // on. Without it, see-through parts of the drawing would stay see-through in the PNG.
        for (size_t i = 3; i < rgb.pixels.size(); i += 4)
            rgb.pixels[i] = 255;
        std::vector<uint8_t> png = Png::encode(rgb);
        if (png.empty()) return;

        std::tm t = WallClock::localNow();
        char name[32];
        // The name takes 21 characters and the closing zero, which fits the 32 bytes; a longer
        // format needs a bigger array. Two shots within one second get the same name, and the
        // later one replaces the file.
        std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &t);
        std::string path = Application::persistentDataPath() + "/" + name;
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // One test covers both steps: a file that failed to open also leaves the stream in a
        // failed state after the write.
        if (!f) {
            Logs::error("shareWithScreenShot: could not write " + path);
            return;
        }
        // Closing flushes what the stream still buffers, so the receiving app does not find a
        // shortened picture.
        f.close();

        AndroidIntent intent;
        intent.setAction(AndroidIntent::ACTION_SEND);
        intent.putExtraUri(AndroidIntent::EXTRA_STREAM, "file://" + path);
        intent.putExtra(AndroidIntent::EXTRA_TEXT, text);
        intent.putExtra(AndroidIntent::EXTRA_SUBJECT, getDownloadLink());
        intent.setType("image/png"); // the file is a PNG; receivers trust the declared type
        os().startActivity(intent);
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}

// On the iPhone the id is joined directly to the page, so a configured page must end exactly where
// the id begins. Other platforms, the desktop included, get the Android page with the package as
// its "id" query.
std::string Util::getDownloadLink() {
    if (Platform::isIPhone())
        return iosStorePage() + IphoneId::getIphoneId(AppParams::appPackage());
    return androidStorePage() + "?id=" + AppParams::appPackage();
}

// ---- E-mail -------------------------------------------------------------------------

void Util::SendEmail() {
    SendEmail("");
}

void Util::SendEmail(const std::string& txtAdd) {
    goToURL(emailUrl(txtAdd));
}

// The body starts with the caller's text, followed by the package, the language and the product
// with its version, so a report tells which build it came from. Subject and body are escaped; the
// address goes in as it is, which is why supportEmail checks it.
std::string Util::emailUrl(const std::string& txtAdd) {
    std::string subject = MyEscapeURL("Game bugs");
    std::string body = txtAdd + "\r\n" + AppParams::appPackage() + "\r\n" + Idioma::getIdioma() +
                       "\r\n\r\n" + "--- " + Application::productName() + " " +
                       Application::version() + " ---\r\n\r\n";
    return "mailto:" + supportEmail() + "?subject=" + subject + "&body=" + MyEscapeURL(body);
}

// Escapes byte by byte, so a UTF-8 character becomes several escapes: "é" gives "%c3%a9". The loop
// variable is unsigned because a negative char would index outside `hex`.
std::string Util::MyEscapeURL(const std::string& url) {
    static const std::string reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : url) {
        if (c == ' ') {
            out += '+';
        } else if (c < 32 || c > 126 || reserved.find(char(c)) != std::string::npos) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    // A real plus was already written as "%2b" above, so each "+" left stands for a space. "a+b c"
    // becomes "a%2bb+c" and then "a%2bb%20c". Mail programs may show a plus in a mailto: link as
    // it is, hence "%20".
    return replaceAll(out, "+", "%20");
}

// ---- Store pages and URLs -----------------------------------------------------------

bool Util::isAppIsntalled(const std::string& package) {
    if (!Platform::isAndroid()) return false;
    // The package comes from a remote notice: only a package id reaches the OS.
    if (!isPackageId(package)) return false;
    // A bridge that cannot be reached and a query that throws both read as "not installed", so
    // callers get a plain yes or no.
    OsBridge* bridge = nullptr;
    try {
        bridge = &os();
        Log::info(" ********LaunchOtherApp ");
    } catch (...) {
        return false;
    }
    try {
        return bridge->isAppInstalled(package);
    } catch (const std::exception& e) {
        Log::info(std::string("exception") + e.what());
        return false;
    }
}

// Accepts two or more parts joined by dots, each starting with a letter and going on with letters,
// digits or underscores. "com.maker.game" passes; "game" has one part, "com..game" an empty one
// and "com.2game" a part starting with a digit. A final dot fails too, as it leaves an empty last
// part.
bool Util::isPackageId(const std::string& s) {
    int parts = 0;
    size_t start = 0;
    while (true) {
        size_t dot = s.find('.', start);
        std::string part =
            s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty()) return false;
        char first = part[0];
        if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_'))
                return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts >= 2;
}

// Deliberately narrower than the mail standards: quoted names and non-ASCII letters are refused.
// The text must hold exactly one "@", with a local part of 1 to 64 characters and a domain of at
// least two labels.
bool Util::isEmailAddress(const std::string& s) {
    auto at = s.find('@');
    if (s.size() > 254 || at == std::string::npos || s.find('@', at + 1) != std::string::npos)
        return false;
    std::string local = s.substr(0, at), domain = s.substr(at + 1);
    auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string::npos)
        return false;
    // The permitted characters leave out "?", "&", "," and "%", which have a meaning of their own
    // in a mailto: link, so an accepted address needs no escaping.
    for (char c : local)
        if (!alnum(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
    int labels = 0;
    size_t start = 0;
    while (true) {
        size_t dot = domain.find('.', start);
        std::string label =
            domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty label catches a leading, doubled or final dot as well as an empty domain.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!alnum(c) && c != '-') return false;
        ++labels;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}

// The scheme of the iOS address is added from the setting, so changing that setting also changes
// what openURL accepts for store links.
std::set<std::string> Util::storeSchemes() {
    std::set<std::string> s = {"market", "amzn"};
    std::string ios = UrlPolicy::schemeOf(iosStoreAppUri());
    if (!ios.empty()) s.insert(ios);
    return s;
}

std::string Util::rateAppUrl(const std::string& pakage) {
    if (Platform::isAndroid()) {
        std::optional<std::string> installer;
        // The installer's name only chooses between two stores. If it cannot be read it stays
        // empty and the "market" address is used.
        try {
            installer = os().installerName();
        } catch (const std::exception& e) {
            Logs::exception(e);
        }
        if (installer && installer->find("amazon") != std::string::npos)
            return "amzn://apps/android?p=" + pakage;
        return "market://details?id=" + pakage;
    }
    if (Platform::isIPhone()) return iosStoreAppUri() + IphoneId::getIphoneId(pakage);
    return "market://search?q=Zelvo Games";
}

void Util::goToRateApp(const std::string& pakage) {
    // The package is joined to the store address unescaped. A valid id holds only letters, digits,
    // underscores and dots, so it cannot add parameters to that address.
    if (!isPackageId(pakage)) {
        Logs::error("goToRateApp: \"" + pakage +
                    "\" is not a package id (like com.maker.game); nothing opened");
        return;
    }
    openURL(rateAppUrl(pakage), true);
}

void Util::goToRateApp() {
    goToRateThisApp();
}

void Util::goToRateThisApp() {
    goToRateApp(AppParams::appPackage());
}

std::string Util::myAppsUrl() {
    if (Platform::isAndroid()) return "market://search?q=pub:Zelvo+Games";
    if (Platform::isIPhone()) return iosDeveloperPage();
    return "market://search?q=Zelvo Games";
}

void Util::goToMyAPPs() {
    // Passed as a store link, because on Android and the desktop the address has the "market"
    // scheme, which goToURL would refuse.
    openURL(myAppsUrl(), true);
}

void Util::goToZelvoWeb() {
    goToURL(makerSocialPage());
}

// Tells the player that a link did not open and offers it on the clipboard instead. The clipboard
// is tried first, since the message mentions it only when the copy worked; a failed copy still
// leaves the first sentence of the toast.
void Util::nothingOpened(const std::string& url) {
    bool mail = url.rfind("mailto:", 0) == 0;
    // A mail link's address alone is what the player can paste into a mail program.
    std::string paste = mail ? url.substr(7, url.find('?') == std::string::npos ? std::string::npos
                                                                                : url.find('?') - 7)
                             : url;
    bool copied = false;
    try {
        copied = os().copyToClipboard(paste);
    } catch (const std::exception& e) {
        Logs::warn(std::string("nothingOpened: ") + e.what());
    }
    std::string text = Idioma::getText(mail ? "no_mail_program" : "no_browser");
    if (copied) text += " " + Idioma::getText(mail ? "address_on_clipboard" : "link_on_clipboard");
    Log::warning("Nothing opened " + url);
    showToast(nullptr, text, 4);
}

void Util::goToURL(const std::string& url) {
    openURL(url, false);
}

// The scheme decides whether an address is opened. Web schemes pass for each caller, store schemes
// only with `storeLink`, so an ordinary link cannot start a store app. A refused address is logged
// and nothing is thrown.
void Util::openURL(const std::string& url, bool storeLink) {
    std::set<std::string> schemes = UrlPolicy::webSchemes();
    if (storeLink) schemes.merge(storeSchemes());
    if (!UrlPolicy::isAllowed(url, schemes)) {
        Logs::error("goToURL: \"" + url + "\" is not an http, https or mailto address; not opened");
        return;
    }
    try {
        os().openURL(url);
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}

// ---- Configuration ------------------------------------------------------------------

std::string Util::supportEmail() {
    static const std::string def = "support@zelvogames.example";
    // A missing setting gives the default without a word, a malformed one gives it with a warning.
    auto v = GameConfig::find("support_email");
    if (!v) return def;
    // It goes into a mailto: URL as it is; anything else could add recipients or files.
    if (isEmailAddress(*v)) return *v;
    Log::warning("Settings: support_email is not an e-mail address (name@domain); using " + def);
    return def;
}
std::string Util::androidStorePage() {
    return configuredLink("android_store_page", "https://store.zelvogames.example/apps/details",
                          linkSchemes());
}
std::string Util::iosStorePage() {
    return configuredLink("ios_store_page", "https://apps.zelvogames.example/app/id",
                          linkSchemes());
}
std::string Util::iosStoreAppUri() {
    // Its scheme joins the store schemes the game opens, so only the store's own passes.
    std::set<std::string> schemes = linkSchemes();
    schemes.insert("appstore");
    return configuredLink("ios_store_app_uri", "appstore://apps.zelvogames.example/app/id",
                          schemes);
}
std::string Util::iosDeveloperPage() {
    return configuredLink("ios_developer_page",
                          "https://apps.zelvogames.example/developer/zelvo-games", linkSchemes());
}
std::string Util::makerSocialPage() {
    return configuredLink("maker_social_page", "https://social.zelvogames.example/zelvogames",
                          linkSchemes());
}

OsBridge& Util::os() {
    if (OsBridge* installed = OsBridge::current()) return *installed;
    static MissingOsBridge missing;
    return missing;
}
