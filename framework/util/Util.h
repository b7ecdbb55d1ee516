#pragma once
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include <functional>
#include <set>
#include <string>

class OsBridge;

// What every screen shares: toasts, delayed actions, screen sleep, first-time flags,
// finding objects, sharing, the support e-mail, store pages and URLs. A component only
// so that goToZelvoWeb can be bound to a button; everything else is static.
class Util : public Component {
  public:
    static constexpr const char* TOAST_TEMPLATE = "CanvasToast";
    static constexpr const char* TOAST_TAG = "Toast";

    // ---- Toasts and timing ----------------------------------------------------------

    // Shows `text` for `seconds` (game time); the timer runs on `mb`. While a toast is
    // on screen a new one is dropped, not queued.
    static void showToast(Component* mb, const std::string& text, double seconds);
    // Nothing on the machine opened `url` (no browser, no mail program): the link, or a
    // mail link's address, goes to the clipboard and a toast says so.
    static void nothingOpened(const std::string& url);
    static void delayAction(Component* mb, double dTime, std::function<void()> callback);
    // The screen never sleeps while a game runs; screenOff hands the timeout back.
    static void screenOn();
    static void screenOff();
    // First-time flags under the caller's key: 1 (or absent) until done.
    static bool isFirtsTime(const std::string& tag);
    static void doneFirtsTime(const std::string& tag);
    // The T on the active object named `name`; a miss is logged whatever the switch.
    template <typename T> static T* findByNameAndObject(const std::string& name) {
        SceneObject* o = Runtime::instance().find(name);
        if (!o) {
            Log::error("No se ha encontrado ningún GameObject con el nombre: " + name);
            return nullptr;
        }
        return o->getComponent<T>();
    }

    // ---- Sharing, links and e-mail --------------------------------------------------

    // Where a translation names the game.
    static constexpr const char* APP_NAME_TAG = "#appname";
    // The translation of `tag` with the application's name in place of every
    // "#appname" (the score message, the about text).
    static std::string textWithAppName(const std::string& tag);
    // The score message ("compartir_punts" with the application's name), through
    // share(txt).
    static void share();
    // Shares txt, a space and the download link: an intent on Android, the native share
    // on the iPhone paths, the clipboard (and a toast saying so) on the desktop.
    static void share(const std::string& txt);
    static void shareWithScreenShot(const std::string& txt);
    static std::string getDownloadLink();
    static void SendEmail();
    static void SendEmail(const std::string& txtAdd);
    // The mailto: URL SendEmail opens.
    static std::string emailUrl(const std::string& txtAdd);
    static std::string MyEscapeURL(const std::string& url);
    // The store page of `pakage`; a text that is not a package id opens nothing.
    static void goToRateApp(const std::string& pakage);
    static void goToRateApp();
    static void goToRateThisApp();
    static std::string rateAppUrl(const std::string& pakage);
    static void goToMyAPPs();
    static std::string myAppsUrl();
    void goToZelvoWeb();
    // Opens an http, https or mailto URL; other schemes are refused, since the URL may
    // come from a remote notice.
    static void goToURL(const std::string& url);

    // Whether the application `package` can be launched here: asked of the OS on
    // Android only (elsewhere false). A text that is no package id is not asked.
    static bool isAppIsntalled(const std::string& package);

    // Reverse-domain form: two or more dot-separated names of letters, digits and
    // underscores, each starting with a letter.
    static bool isPackageId(const std::string& s);
    // A plain e-mail address, local@domain: letters, digits and . _ + - before the @
    // (no dot at either end or twice in a row), two or more dot-separated names of
    // letters, digits and inner hyphens after it. Nothing in it can end the address or
    // start a query of a mailto: URL.
    static bool isEmailAddress(const std::string& s);
    // The schemes of the store links the game builds itself.
    static std::set<std::string> storeSchemes();

    // ---- Configuration --------------------------------------------------------------
    // Each can be set in the game's configuration under the key named beside it. A
    // value of the wrong form (an address that is not one, a link that is not http or
    // https, a store app link of another scheme) is logged and the default is used.

    static std::string supportEmail();     // "support_email"
    static std::string androidStorePage(); // "android_store_page", followed by ?id=
    static std::string iosStorePage();     // "ios_store_page", followed by the store id
    static std::string iosStoreAppUri();   // "ios_store_app_uri", followed by the store id
    static std::string iosDeveloperPage(); // "ios_developer_page"
    static std::string makerSocialPage();  // "maker_social_page"

    // The installed bridge; before start-up installs one, a bridge whose every call
    // throws, which the callers log.
    static OsBridge& os();

  private:
    static void openURL(const std::string& url, bool storeLink);
    static void desktopShare(const std::string& text);
};
