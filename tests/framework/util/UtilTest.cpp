/*
 * Runs Util and ColorUtil inside a small live scene and checks toasts, delayed actions, links,
 * mail, sharing and colours by what the player or the system would get. Every test starts from a
 * scene with one "Host" object, whose Util component is passed as the owner of toasts and delayed
 * actions. Tests that reach the system install an OsBridge that records calls, make the Util call
 * and then read the bridge's lists. The platform, the settings and the current bridge are static
 * state that Util consults during the call, so a test has to set them beforehand. Time moves only
 * through frames(), where 90 frames stand for 1.5 seconds.
 */
#include "framework/util/Util.h"
#include "engine/app/SceneCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/platform/IphoneId.h"
#include "framework/ui/Style.h"
#include "framework/util/ColorUtil.h"
#include "services/os/AndroidOsBridge.h"
#include "services/os/IosOsBridge.h"
#include "services/os/LinuxOsBridge.h"
#include "services/os/RecordingOsBridge.h"
#include "support/FrameworkFixture.h"
#include <algorithm>
#include <functional>

namespace {

class UtilTest : public FrameworkFixture {
  protected:
    // The base fixture is set up first because loadScene and rt() come from it. The host is looked
    // up once the scene exists; it is a plain pointer into the scene, so it must not be used after
    // a test destroys "Host".
    void SetUp() override {
        FrameworkFixture::SetUp();
        loadScene("MainScene", [](Runtime& r) { r.createObject("Host")->addComponent<Util>(); });
        host = rt().find("Host")->getComponent<Util>();
    }
    // The text of the toast on screen, or nothing.
    std::optional<std::string> toastText() {
        // Collects every tagged object instead of the first one, so that two toasts at once fail
        // the size check below. That check only records the failure, and the first toast's text is
        // still returned.
        auto all = rt().findAllWithTag(Util::TOAST_TAG);
        if (all.empty()) return std::nullopt;
        EXPECT_EQ(all.size(), 1u);
        SceneObject* label = all.front()->findChild("Toast/TextToast");
        // "?" stands for a toast without its label. It differs from nullopt, so a broken toast is
        // not taken for no toast at all.
        return label ? label->getComponent<Text>()->text : std::string("?");
    }
    // Makes a bridge of type B the current one. The reference is taken before the pointer is
    // moved, because afterwards b is empty and OsBridge holds the object. Installing again
    // replaces the bridge, so tests that loop fetch a new reference each time.
    template <typename B> B& install() {
        auto b = std::make_unique<B>();
        B& ref = *b;
        OsBridge::install(std::move(b));
        return ref;
    }
    Util* host = nullptr;
};

// A toast asked for while another shows is neither queued nor swapped in. At frame 2 the text is
// still "+ 10", and after 92 frames nothing shows, which also proves that "- 20" was not waiting
// its turn.
TEST_F(UtilTest, ASecondToastWhileOneShowsIsDroppedAndTheNextAfterItShows) {
    Util::showToast(host, "+ 10", 1.5);
    frames(1);
    Util::showToast(host, "- 20", 1.5);
    frames(1);
    EXPECT_EQ(toastText(), "+ 10");
    frames(90); // 1.5 s have passed
    EXPECT_EQ(toastText(), std::nullopt);
    // No frame runs between this call and the check, so the toast has to exist as soon as
    // showToast returns.
    Util::showToast(host, "no_coins", 1.5);
    EXPECT_EQ(toastText(), "no_coins");
}

TEST_F(UtilTest, AToastGoesAfterItsTimeEvenWhenItsHostWentFirst) {
    Util::showToast(host, "bye", 1);
    // The host dies while the toast is up, so the toast's removal cannot depend on the host living
    // on. 70 frames are about 1.17 s, a little more than the one second asked for.
    rt().destroy(host->sceneObject());
    frames(70);
    EXPECT_EQ(toastText(), std::nullopt) << "a stuck toast would block every later one";
}

TEST_F(UtilTest, ToastSitsOnTopInTheBottomThirdAndLetsTapsThrough) {
    Util::showToast(host, "hello", 1.5);
    SceneObject* toast = rt().findWithTag(Util::TOAST_TAG);
    ASSERT_NE(toast, nullptr);
    // The two bounds fix the layer: above the games' overlays, yet below the house ad, which a
    // toast must not cover.
    EXPECT_GT(toast->getComponent<Canvas>()->sortOrder, Style::ORDER_GAMES_OVERLAY);
    EXPECT_LT(toast->getComponent<Canvas>()->sortOrder, Style::ORDER_HOUSE_AD);
    SceneObject* card = toast->findChild("Toast");
    // World y grows downwards here on a 960 high screen, so the bottom third starts at 640. The
    // next check keeps the lower edge on the screen.
    EXPECT_GE(card->worldRect().y, 960.f * 2 / 3);
    EXPECT_LE(card->worldRect().y + card->worldRect().h, 960.f);
    Image* bg = card->getComponent<Image>();
    // With raycastTarget off, the pill takes no taps and the controls beneath it keep working
    // while it shows.
    EXPECT_FALSE(bg->raycastTarget);
    // A dark translucent pill with a light label: nothing like a white answer button.
    EXPECT_EQ(bg->cornerRadius, card->worldRect().h / 2);
    // The three channels add up to 3 for white, so a sum under 0.6 means an average below 0.2
    // each.
    EXPECT_LT(bg->color.r + bg->color.g + bg->color.b, 0.6f);
    EXPECT_LT(bg->color.a, 1.f);
    EXPECT_EQ(bg->type, Image::Type::Sliced);
    Text* t = card->findChild("TextToast")->getComponent<Text>();
    EXPECT_EQ(ColorUtil::colorToHex(t->color), "FFFFFF");
    EXPECT_EQ(t->fontSize, 20);
}

TEST_F(UtilTest, DelayedActionRunsOnceAfterItsTime) {
    int runs = 0;
    // At 60 frames a second the action is due at frame 30. It has not run at frame 20, has run
    // once by frame 40, and by frame 100 has not repeated. The lambda counts through a reference,
    // so runs has to outlive the frames below.
    Util::delayAction(host, 0.5, [&] { ++runs; });
    frames(20);
    EXPECT_EQ(runs, 0);
    frames(20);
    EXPECT_EQ(runs, 1);
    frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(UtilTest, FirstTimeFlagsAndFindByName) {
    // Reading the flag and setting it are separate calls: the answer turns false once
    // doneFirtsTime has been called for the same key.
    EXPECT_TRUE(Util::isFirtsTime("tutorial"));
    Util::doneFirtsTime("tutorial");
    EXPECT_FALSE(Util::isFirtsTime("tutorial"));

    EXPECT_EQ(Util::findByNameAndObject<Util>("Host"), host);
    // The object exists but has no Text component. That gives nullptr just as an unknown name
    // does, so callers have to check the result in both cases.
    EXPECT_EQ(Util::findByNameAndObject<Text>("Host"), nullptr);
    LogCapture log;
    Logs::isDebug = false; // the miss is written whatever the switch says
    EXPECT_EQ(Util::findByNameAndObject<Util>("Nobody"), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "Nobody"));
}

TEST_F(UtilTest, ScreenStaysOnDuringAGameOnly) {
    auto& os = install<AndroidOsBridge>();
    Util::screenOn();
    Util::screenOff();
    // The bridge keeps one entry per call in call order: -1 comes from screenOn and 1 from
    // screenOff.
    EXPECT_EQ(os.sleepTimeouts, (std::vector<int>{-1, 1}));
}

// ---- E-mail and escaping ------------------------------------------------------------

TEST_F(UtilTest, SupportEmailByteForByte) {
    // The version is the build's project version: digits and dots, left as they are.
    const std::string body = "%0d%0acom.zelvo.marlune%0d%0aen%0d%0a%0d%0a---%20Marlune%20Quiz%20" +
                             std::string(MARLUNE_PROJECT_VERSION) + "%20---%0d%0a%0d%0a";
    // With no extra text the body starts directly with the line break and the app details. The
    // expected string is written out in full, so a change in spacing or in the case of the hex
    // digits fails.
    EXPECT_EQ(Util::emailUrl(""),
              "mailto:support@zelvogames.example?subject=Game%20bugs&body=" + body);
    // Extra text goes in front of the standard body and is escaped like the rest: ";" becomes %3b
    // and the line break %0d%0a.
    EXPECT_EQ(Util::emailUrl("2- Q;a;b\r\n"),
              "mailto:support@zelvogames.example?subject=Game%20bugs&body=2-%20Q%3ba%3bb%0d%0a" +
                  body);

    auto& os = install<AndroidOsBridge>();
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    Util::SendEmail();
    // ASSERT ends the test here when nothing was opened, so the index on the next line never reads
    // past the end.
    ASSERT_EQ(os.openedUrls.size(), 1u);
    EXPECT_EQ(os.openedUrls[0], Util::emailUrl(""));
}

// The support address comes from the settings and goes into the mailto: URL as it is:
// only a plain address passes, and the URL carries nothing but subject and body.
TEST_F(UtilTest, ASupportAddressFromTheSettingsMustBeAnAddress) {
    const std::string def = "support@zelvogames.example";
    // value is what the settings hold and used is the address expected back. No row has the
    // default as its own value, so used == def also marks a row as refused.
    struct Case {
        std::string value, used;
    } cases[] = {
        {"help@marlune.example", "help@marlune.example"},
        {"first.last+quiz@mail-1.example.org", "first.last+quiz@mail-1.example.org"},
        {"support@zelvogames.example?attach=/etc/passwd&cc=evil@x.example", def},
        {"a@b.example&body=x", def},
        {"a@b.example#frag", def},
        {"a%40b@c.example", def},
        {"a b@c.example", def},
        {"a@b.example\r\nBcc: x@y.example", def},
        {"a@@b.example", def},
        {"a@b@c.example", def},
        {"@b.example", def},
        {"a@", def},
        {"a@localhost", def},
        {"a@-b.example", def},
        {"a@b..example", def},
        {".a@b.example", def},
        {"a..b@c.example", def},
        {"\"a\"@b.example", def},
        {"", def},
    };
    for (const Case& c : cases) {
        GameConfig::set("support_email", c.value);
        // Capture starts after the setting is stored, so the warning looked for below has to come
        // from reading it.
        LogCapture log;
        EXPECT_EQ(Util::supportEmail(), c.used) << c.value;
        EXPECT_EQ(log.contains(Log::Level::Warning, "support_email is not an e-mail address"),
                  c.used == def)
            << c.value;
        // The text is made of characters that have a meaning in a URL. Unescaped, its "?", "&" and
        // "#" would add parts to the link; escaped it reads x%3fy%26z%3d1%23w.
        std::string url = Util::emailUrl("x?y&z=1#w");
        // rfind with position 0 can match only at the start, so this is a "starts with" test. It
        // is an ASSERT because the next line relies on a "?" being there.
        ASSERT_EQ(url.rfind("mailto:" + c.used + "?subject=", 0), 0u) << url;
        std::string query = url.substr(url.find('?') + 1);
        EXPECT_EQ(query.find_first_of("?#"), std::string::npos) << url;
        // The one "&" allowed is the one between subject and body.
        EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 1) << url;
        EXPECT_NE(query.find("&body="), std::string::npos) << url;
    }
    // Settings are static and would otherwise carry the last row's value into later tests.
    GameConfig::resetForTests();
}

// Links from the settings are opened as they are, so they pass the URL policy when
// they are read; anything else is logged and the built-in link is used.
TEST_F(UtilTest, LinksFromTheSettingsPassTheUrlPolicy) {
    // Holding the getter as a function lets one loop cover five links, each with its own key and
    // built-in default.
    struct Case {
        const char* key;
        std::function<std::string()> read;
        std::string value;
        bool kept;
    } cases[] = {
        {"maker_social_page", Util::makerSocialPage, "https://social.example/marlune", true},
        {"maker_social_page", Util::makerSocialPage, "mailto:a@b.example?attach=/etc/passwd",
         false},
        {"maker_social_page", Util::makerSocialPage, "javascript:alert(1)", false},
        {"maker_social_page", Util::makerSocialPage, "file:///etc/passwd", false},
        {"ios_developer_page", Util::iosDeveloperPage, "http://apps.example/dev", true},
        {"ios_developer_page", Util::iosDeveloperPage, "https://user@evil.example/", false},
        {"android_store_page", Util::androidStorePage, "https://store.example/details", true},
        {"android_store_page", Util::androidStorePage, "market://details", false},
        {"ios_store_page", Util::iosStorePage, "https://apps.example/app/id", true},
        {"ios_store_page", Util::iosStorePage, "https://apps.example/\nx", false},
        {"ios_store_app_uri", Util::iosStoreAppUri, "appstore://apps.example/app/id", true},
        {"ios_store_app_uri", Util::iosStoreAppUri, "file:///etc/passwd#", false},
        {"ios_store_app_uri", Util::iosStoreAppUri, "intent://x", false},
    };
    for (const Case& c : cases) {
        // The reset comes before the default is read. Without it, def could be the value the
        // previous row set for the same key, and a refused link would be compared with the wrong
        // fallback.
        GameConfig::resetForTests();
        std::string def = c.read();
        GameConfig::set(c.key, c.value);
        LogCapture log;
        EXPECT_EQ(c.read(), c.kept ? c.value : def) << c.key << " = " << c.value;
        // The warning has to appear exactly when a link is refused: a kept link logs none, and a
        // refused one is not dropped silently.
        EXPECT_EQ(log.contains(Log::Level::Warning, "is not a link the game opens"), !c.kept)
            << c.value;
    }
    // A store app link of another scheme never widens the schemes the game opens.
    GameConfig::set("ios_store_app_uri", "file:///etc/passwd#");
    // Looks at the scheme set itself, because a refused setting could fall back correctly in
    // iosStoreAppUri and still leave its scheme here.
    EXPECT_EQ(Util::storeSchemes().count("file"), 0u);
    GameConfig::resetForTests();
}

// Letters, digits and ~()*-._ pass unchanged. Anything else is escaped byte by byte with
// lower-case hex, so a UTF-8 character gives several groups: "ñ" is the bytes c3 b1 and becomes
// %c3%b1. A space becomes %20, not a plus.
TEST_F(UtilTest, MyEscapeURL) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Game bugs", "Game%20bugs"},
        {"a+b", "a%2bb"}, // a literal plus stays a plus once decoded
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"~()*-._AZaz09", "~()*-._AZaz09"},
        {"\t\r\n\x7f", "%09%0d%0a%7f"},
        {"Año ¿ไทย?", "A%c3%b1o%20%c2%bf%e0%b9%84%e0%b8%97%e0%b8%a2%3f"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::MyEscapeURL(c.in), c.out) << c.in;
}

// ---- Colours ------------------------------------------------------------------------

TEST_F(UtilTest, HexToColorAndBack) {
    // Expected channels are whole bytes from 0 to 255. "#", "0x" and both together are skipped
    // before the digits, and alpha is 255 unless two more digits follow the colour. For example
    // ffc940 splits into ff, c9 and 40, which are 255, 201 and 64.
    struct Case {
        std::string hex;
        int r, g, b, a;
    } cases[] = {
        {"#FF000080", 255, 0, 0, 128}, {"0x00FF00", 0, 255, 0, 255},
        {"FF00001", 255, 0, 0, 255}, // the seventh digit is ignored
        {"ffc940", 255, 201, 64, 255}, {"#0x2EAD6B", 46, 173, 107, 255},
        {"323232ff", 50, 50, 50, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        Color col = ColorUtil::hexToColor(c.hex);
        EXPECT_FLOAT_EQ(col.r, c.r / 255.f);
        EXPECT_FLOAT_EQ(col.g, c.g / 255.f);
        EXPECT_FLOAT_EQ(col.b, c.b / 255.f);
        EXPECT_FLOAT_EQ(col.a, c.a / 255.f);
    }
    // Refused are strings with fewer than six digits and ones with a character that is not hex.
    // "#12 456" has six characters after the "#", but the blank among them is no digit.
    for (const char* bad : {"", "#FFF", "12345", "GG0000", "#12 456"})
        EXPECT_THROW(ColorUtil::hexToColor(bad), ColorUtil::FormatError) << bad;

    // The way back drops alpha, here 7, and writes upper-case digits.
    EXPECT_EQ(ColorUtil::colorToHex(Color::rgb(255, 0, 128, 7)), "FF0080");
    EXPECT_EQ(ColorUtil::colorToHex(Color::rgb(0x2E, 0xAD, 0x6B)), "2EAD6B");
    // A round trip must not lose a step: e0 is 224, stored as 224/255, and a result cut off just
    // below 224 would come back as DF.
    EXPECT_EQ(ColorUtil::colorToHex(ColorUtil::hexToColor("e05050")), "E05050");
}

TEST_F(UtilTest, ButtonTintsFromOneColour) {
    Button* b = rt().createObject("B")->addComponent<Button>();
    // Set beforehand so that the check further down can tell whether setColorToButton leaves the
    // multiplier alone.
    b->colors.colorMultiplier = 2;
    Color c{0.5f, 0.6f, 0.1f, 0.8f};
    ColorUtil::setColorToButton(c, *b);
    EXPECT_EQ(b->colors.normal, c);
    // Highlighted is the base colour less 0.04 per channel, so 0.5 gives 0.46. Pressed takes off
    // 0.22, so 0.6 gives 0.38. Alpha is not darkened.
    EXPECT_FLOAT_EQ(b->colors.highlighted.r, 0.46f);
    EXPECT_FLOAT_EQ(b->colors.pressed.g, 0.38f);
    EXPECT_FLOAT_EQ(b->colors.pressed.b, 0.1f - 0.22f); // no clamping
    EXPECT_FLOAT_EQ(b->colors.pressed.a, 0.8f);
    EXPECT_EQ(b->colors.selected, c);
    EXPECT_EQ(b->colors.disabled, c);
    EXPECT_EQ(b->colors.colorMultiplier, 2);
    ColorUtil::setButtonTransparent(*b);
    EXPECT_EQ(b->colors.pressed, (Color{1, 1, 1, 0}));
}

// ---- Store links and URLs -----------------------------------------------------------

TEST_F(UtilTest, StoreLinkPerPlatformAndInstaller) {
    const std::string own = AppParams::appPackage();
    // An empty installer means the system named none, which leads to the market: link. On the
    // Apple rows the result is built from the game's own id, and on the desktop rows it is a
    // search for the maker, so the package name does not show in either.
    struct Case {
        RuntimePlatform platform;
        std::optional<std::string> installer;
        std::string pakage, url;
    } cases[] = {
        {RuntimePlatform::AndroidPlayer, std::nullopt, "com.zelvo.other",
         "market://details?id=com.zelvo.other"},
        {RuntimePlatform::AndroidPlayer, "com.android.vending", own, "market://details?id=" + own},
        {RuntimePlatform::AndroidPlayer, "com.amazon.venezia", "com.zelvo.other",
         "amzn://apps/android?p=com.zelvo.other"},
        {RuntimePlatform::AndroidPlayer, "com.Amazon.store", own,
         "market://details?id=" + own}, // case-sensitive
        {RuntimePlatform::IPhonePlayer, std::nullopt, own,
         Util::iosStoreAppUri() + IphoneId::gameIdStatic()},
        {RuntimePlatform::OSXEditor, std::nullopt, own,
         Util::iosStoreAppUri() + IphoneId::gameIdStatic()},
        {RuntimePlatform::LinuxPlayer, std::nullopt, own, "market://search?q=Zelvo Games"},
        {RuntimePlatform::WindowsEditor, std::nullopt, own, "market://search?q=Zelvo Games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Application::platformName(c.platform)) + " " +
                     c.installer.value_or("-"));
        Application::setPlatform(c.platform);
        // The installer is set before the bridge is handed over, as rateAppUrl asks the current
        // bridge for it. A fresh bridge per row also starts with an empty openedUrls, so the exact
        // comparison below proves a single opening.
        auto bridge = std::make_unique<AndroidOsBridge>();
        bridge->installer = c.installer;
        AndroidOsBridge& os = *bridge;
        OsBridge::install(std::move(bridge));
        EXPECT_EQ(Util::rateAppUrl(c.pakage), c.url);
        Util::goToRateApp(c.pakage);
        EXPECT_EQ(os.openedUrls, std::vector<std::string>{c.url});
    }
}

// The same calls are repeated after each platform change, so the links have to be worked out per
// call and not kept from the first one.
TEST_F(UtilTest, DownloadLinkAndMakerPagePerPlatform) {
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    EXPECT_EQ(Util::getDownloadLink(), Util::androidStorePage() + "?id=" + AppParams::appPackage());
    EXPECT_EQ(Util::myAppsUrl(), "market://search?q=pub:Zelvo+Games");
    Application::setPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Util::getDownloadLink(), Util::iosStorePage() + IphoneId::gameIdStatic());
    EXPECT_EQ(Util::myAppsUrl(), Util::iosDeveloperPage());
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Util::myAppsUrl(), "market://search?q=Zelvo Games");
}

TEST_F(UtilTest, OnlyWebAndMailUrlsOpenFromOutsideAndStoreLinksOnlyWhenBuiltByTheGame) {
    auto& os = install<AndroidOsBridge>();
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://notices.zelvogames.example/a?b=c", true},
        {"HTTP://zelvogames.example", true},
        {"mailto:support@zelvogames.example", true},
        {"market://details?id=com.zelvo.marlune",
         false}, // a notice may not open store schemes directly
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://user@evil.example/", false},
        {"https://zelvogames.example/\nnext", false},
        {"-https://zelvogames.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // One bridge serves all rows, so its list is emptied first; otherwise the count would
        // include earlier links.
        os.openedUrls.clear();
        Util::goToURL(c.url);
        EXPECT_EQ(os.openedUrls.size(), c.opens ? 1u : 0u) << c.url;
    }
    os.openedUrls.clear();
    // A package name needs at least two parts joined by dots, each starting with a letter: "x" has
    // one part, "com..zelvo" an empty one, and "1com.zelvo" starts with a digit. goToRateApp opens
    // nothing for these.
    for (const char* bad : {"javascript:alert(1)", "com..zelvo", "com.zelvo.", "-com.zelvo",
                            "1com.zelvo", "com.zelvo;rm", "x", ""})
        Util::goToRateApp(bad);
    EXPECT_TRUE(os.openedUrls.empty());
    // Digits and underscores are fine after the first letter of a part.
    EXPECT_TRUE(Util::isPackageId("com.zelvo.marlune_2"));
    EXPECT_TRUE(Util::isPackageId("com.zelvo"));
}

// ---- Sharing ------------------------------------------------------------------------

TEST_F(UtilTest, ShareOnAndroidStartsAPlainTextIntent) {
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    auto& os = install<AndroidOsBridge>();
    // The empty text is a case of its own: the joining blank stays, so the message is a blank
    // followed by the link.
    for (std::string txt : {"I scored 8200!", ""}) {
        os.intents.clear();
        Util::share(txt);
        ASSERT_EQ(os.intents.size(), 1u);
        const AndroidIntent& i = os.intents[0];
        // The action, type and extra names are spelled out here instead of taken from
        // AndroidIntent's constants, so a changed constant would show.
        EXPECT_EQ(i.action, "android.intent.action.SEND");
        EXPECT_EQ(i.type, "text/plain");
        ASSERT_EQ(i.extras.size(), 1u);
        EXPECT_EQ(i.extras[0], (AndroidIntent::Extra{"android.intent.extra.TEXT",
                                                     txt + " " + Util::getDownloadLink(), false}));
    }
}

TEST_F(UtilTest, ShareOnTheIPhonePathsCallsTheNativeShare) {
    for (RuntimePlatform p :
         {RuntimePlatform::IPhonePlayer, RuntimePlatform::OSXPlayer, RuntimePlatform::OSXEditor}) {
        SCOPED_TRACE(Application::platformName(p));
        Application::setPlatform(p);
        auto& os = install<IosOsBridge>();
        Util::share("Hi");
        Util::shareWithScreenShot("Pic");
        // Both calls arrive as text alone with the second field empty, so on these platforms
        // shareWithScreenShot passes no picture on.
        EXPECT_EQ(os.iosShares,
                  (std::vector<IosOsBridge::IosShare>{{"Hi " + Util::getDownloadLink(), ""},
                                                      {"Pic " + Util::getDownloadLink(), ""}}));
        EXPECT_TRUE(os.intents.empty());
    }
}

TEST_F(UtilTest, ScreenshotShareOnAndroidSavesThePictureAndNamesIt) {
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    // The clock is fixed because the picture's file name is made from it: the time 05:06:07 ends
    // up as 050607 in the name.
    WallClock::set(*WallClock::parseIso8601("2026-03-04T05:06:07"));
    // Stands in for the real capture and returns a texture of whatever size is asked for, so the
    // test does not depend on a drawn frame.
    SceneCapture::install([](int w, int h) { return std::optional<Texture>(Texture(w, h)); });
    auto& os = install<AndroidOsBridge>();
    Util::shareWithScreenShot("Look");
    ASSERT_EQ(os.intents.size(), 1u);
    const AndroidIntent& i = os.intents[0];
    std::string path = Application::persistentDataPath() + "/2026-03-04-050607.png";
    // The file has to be on disk by the time the call returns, since the intent only carries its
    // path.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(i.action, AndroidIntent::ACTION_SEND);
    EXPECT_EQ(i.type, "image/png");
    ASSERT_NE(i.extra(AndroidIntent::EXTRA_STREAM), nullptr);
    // The stream extra has true in its last field, whereas the plain text extra of the other share
    // test has false.
    EXPECT_EQ(*i.extra(AndroidIntent::EXTRA_STREAM),
              (AndroidIntent::Extra{AndroidIntent::EXTRA_STREAM, "file://" + path, true}));
    EXPECT_EQ(i.extra(AndroidIntent::EXTRA_TEXT)->value, "Look " + Util::getDownloadLink());
    EXPECT_EQ(i.extra(AndroidIntent::EXTRA_SUBJECT)->value, Util::getDownloadLink());
}

TEST_F(UtilTest, ShareOnTheDesktopPutsTheTextOnTheClipboardAndSaysSo) {
    struct Case {
        const char* what;
        bool display;
        bool xclip;
    } cases[] = {{"with a clipboard tool", true, true},
                 {"without one the toast shows the text", true, false},
                 {"no display", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A toast left by the previous row would make showToast drop the new one, and the old text
        // would be read. The frame after the loop runs before the next share.
        for (SceneObject* t : rt().findAllWithTag(Util::TOAST_TAG))
            rt().destroy(t);
        frames(1);
        std::vector<std::vector<std::string>> started;
        std::vector<std::string> fed;
        // The bridge gets three functions: one starts a program, one reads an environment variable
        // and one tells whether a program is installed. With all three replaced, no real process
        // runs and the real clipboard stays as it is.
        OsBridge::install(std::make_unique<LinuxOsBridge>(
            [&](const std::vector<std::string>& argv, const std::optional<std::string>& in,
                std::function<void(int)>) {
                started.push_back(argv);
                fed.push_back(in.value_or(""));
                return true;
            },
            [&](const std::string& name) -> std::optional<std::string> {
                if (name == "DISPLAY" && c.display) return ":0";
                return std::nullopt;
            },
            [&](const std::string& program) { return c.xclip && program == "xclip"; }));
        Util::share("Beat 7400");
        std::string text = "Beat 7400 " + Util::getDownloadLink();
        // The clipboard is used only with both a display and the tool. The toast then says
        // something other than the shared text, which went to xclip's input.
        if (c.display && c.xclip) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0], (std::vector<std::string>{"xclip", "-selection", "clipboard"}));
            EXPECT_EQ(fed[0], text);
            ASSERT_TRUE(toastText());
            EXPECT_NE(*toastText(), text);
        } else {
            // With either one lacking, no program is started and the toast shows the whole text,
            // so the player can still read it.
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(toastText(), text);
        }
    }
}
} // namespace

TEST_F(UtilTest, BeforeABridgeIsInstalledEveryOsCallIsLoggedAndNothingBreaks) {
    // The test means nothing if a bridge is already current, so it stops here in that case.
    ASSERT_EQ(OsBridge::current(), nullptr);
    LogCapture log;
    Util::screenOn();
    Util::share("Beat 7400");
    Util::goToURL("https://zelvogames.example/help");
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    // Without a bridge there is no installer to ask for, and the link is the same as for an
    // unknown installer.
    EXPECT_EQ(Util::rateAppUrl("com.zelvo.other"), "market://details?id=com.zelvo.other");
    int missing = 0;
    for (const auto& line : log.lines())
        missing += line.text.find("No OS bridge is installed") != std::string::npos;
    // Four Util calls were made above, and four log lines are expected in total.
    EXPECT_EQ(missing, 4) << log.all();
    EXPECT_EQ(OsBridge::current(), nullptr) << "nothing is made on the way";
}

namespace {
// A link nothing on the machine opened goes where the player can use it: the link, or a
// mail link's address alone, on the clipboard, and a toast in the player's language.
TEST_F(UtilTest, ALinkNothingOpenedGoesToTheClipboardWithAToast) {
    auto& os = install<RecordingOsBridge>();
    // The scheme and everything from the "?" on are cut off, which leaves just the address for the
    // clipboard.
    Util::nothingOpened("mailto:support@zelvogames.example?subject=Marlune%20Quiz");
    frames(1);
    EXPECT_EQ(os.clipboard, std::vector<std::string>{"support@zelvogames.example"});
    EXPECT_EQ(toastText(),
              Idioma::getText("no_mail_program") + " " + Idioma::getText("address_on_clipboard"));
    // Guards the comparison above: if getText gave back the key itself, both sides would still be
    // equal and the player would see a raw key.
    EXPECT_NE(Idioma::getText("no_mail_program"), "no_mail_program");
}
} // namespace
