/*
 * Runs the notice dialog against a local server and checks what it asks for, stores and shows. A
 * notice is kept in the preferences as fields joined by semicolons, so a test often needs two
 * starts: one to fetch a notice and a second to show it. Other preferences carry the state between
 * starts: whether the game was opened before, the day on which the player chose to wait, and a
 * mark for each notice that was declined or followed. The Android bridge stands in for the system,
 * listing installed apps and recording opened links.
 */
#include "framework/dialogs/DialogNotification.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "framework/crypto/Base64.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/util/Util.h"
#include "services/os/AndroidOsBridge.h"
#include "support/FrameworkFixture.h"
#include "support/Loopback.h"
#include "support/NoticeServer.h"
#include <algorithm>
#include <netinet/in.h>
#include <sys/socket.h>

// The notices against a notice service and an image host on 127.0.0.1: every start of
// the scene shows what an earlier start stored, then asks the service again.
namespace {
const std::string BODY = "Body/ImageBackground/";

// Builds a JSON array of strings: the fields 5 and 3 give ["5","3"]. Nothing is escaped, so a
// field must not contain a quote or a backslash.
std::string reply(std::initializer_list<std::string> fields) {
    std::string s = "[\"";
    bool first = true;
    for (auto& f : fields) {
        s += (first ? "" : "\",\"") + f;
        first = false;
    }
    return s + "\"]";
}

class DialogNotificationTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        Idioma::saveIdioma("en");
        auto b = std::make_unique<AndroidOsBridge>();
        // The pointer is taken before ownership moves to OsBridge and is good only while this
        // bridge stays installed. Each SetUp installs a new bridge and replaces it.
        bridge = b.get();
        OsBridge::install(std::move(b));
        GameConfig::set("notice_url", server.url("/notice"));
        GameConfig::set("notice_image_url", server.url("/img/"));
        // A fixed noon makes "today" the same on each run and keeps it clear of midnight.
        WallClock::set(*WallClock::parseIso8601("2026-12-22T12:00:00Z"));
    }
    // One start of the scene that carries the notices; waits for its requests.
    void start(int newRequests = 1) {
        // hits runs on over the whole test, so the goal is counted from its present value. An
        // image fetch counts as a request too: a notice with an image needs 2.
        int expected = server.hits + newRequests;
        // Registered once per runtime. The builder reads version each time the scene loads, so a
        // test may set it at any time before start().
        if (!rt().hasScene("NoticeScene"))
            rt().registerScene("NoticeScene", [this](Runtime& r) {
                DialogNotification::build(DialogFrame::container(r))->appVersion = version;
            });
        rt().loadSceneNow("NoticeScene");
        // Gives up after 3000 passes of at least 2 ms, about 6 seconds. It does not fail by
        // itself; the checks that follow in the test do.
        for (int i = 0; i < 3000; ++i) {
            frames(1);
            // Both conditions are needed: hits tells that the server saw the request,
            // pendingCount() that the reply is back as well.
            if (server.hits >= expected && WebRequest::pendingCount() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(2);
    }
    // Without this mark the first start shows nothing, even with a notice stored.
    void notFirstStart() { Prefs::setInt(DialogNotification::KEY_FIRST_OPEN, 1); }
    SceneObject* dialog() { return rt().find("Dialogs/DialogNotification"); }
    // Also false when the scene has no such dialog.
    bool shown() { return dialog() && dialog()->findChild("Body")->activeSelf(); }
    SceneObject* part(const std::string& path) { return dialog()->findChild(BODY + path); }
    // Gives "<hidden>" both for a part that is missing and for one that is inactive, itself or
    // through a parent, so a case can state a hidden part as an ordinary expected value.
    std::string textOf(const std::string& path) {
        SceneObject* o = part(path);
        return o && o->activeInHierarchy() ? o->getComponentInChildren<Text>(true)->text
                                           : "<hidden>";
    }
    std::string caption(const char* button) { return textOf("Buttons2/" + std::string(button)); }
    void press(const char* button) {
        ASSERT_TRUE(part("Buttons2/" + std::string(button))->activeInHierarchy()) << button;
        UiEvents::tap(part("Buttons2/" + std::string(button)));
        frames(1);
    }
    // Splits the stored notice and keeps empty fields: "1;4;com.zelvo.marlune;Stored;;" gives six
    // entries, the last two empty. Index 3 is the message and index 5 the image data.
    std::vector<std::string> stored() {
        std::string s = Prefs::getString(DialogNotification::KEY_INFORMATION, "");
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t p = s.find(';'); p != std::string::npos; p = s.find(';', start)) {
            out.push_back(s.substr(start, p - start));
            start = p + 1;
        }
        out.push_back(s.substr(start));
        return out;
    }
    bool imageShown() {
        SceneObject* o = part("PanelVertical/PanelSubtitle/ImageTitleMessage");
        auto* img = o->getComponent<Image>();
        return o->activeInHierarchy() && img->sprite && img->sprite->texture;
    }

    // Belongs to the fixture object, so it lives on through the TearDown and SetUp calls made
    // inside a test, and its count of hits is not reset by them.
    NoticeServer server;
    AndroidOsBridge* bridge = nullptr;
    std::string version;
};

TEST_F(DialogNotificationTest, TheVeryFirstStartShowsNothingButStillAsks) {
    // A notice is stored but the first-open mark is not set, so it is the mark alone that keeps
    // the dialog closed. The id 9 comes back as lastDialogId in the request.
    Prefs::setString(DialogNotification::KEY_INFORMATION, "9;4;com.zelvo.other;Hello;;");
    server.answer(reply({"12", "4", "com.zelvo.other", "Welcome", "", ""}));
    start();
    EXPECT_FALSE(shown());
    EXPECT_EQ(Prefs::getInt(DialogNotification::KEY_FIRST_OPEN, 0), 1);
    ASSERT_EQ(server.requests().size(), 1u);
    std::string v = MARLUNE_PROJECT_VERSION;
    // The request carries the version without its dots, so the expected value is built in the same
    // way.
    v.erase(std::remove(v.begin(), v.end(), '.'), v.end());
    EXPECT_EQ(server.requests()[0], "/notice?package=com.zelvo.marlune&platform=Linux&language=en"
                                    "&lastDialogId=9&version=" +
                                        v + "&lang=en");
    EXPECT_EQ(stored()[3], "Welcome");
    start();
    EXPECT_TRUE(shown()) << "the second start shows what the first one stored";
    EXPECT_EQ(textOf("PanelVertical/TextMessage"), "Welcome");
}

// Each notice type as the service sends it, on its second start: its texts, captions
// and what its primary button opens.
TEST_F(DialogNotificationTest, EachTypeShowsItsTextsCaptionsAndLinks) {
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    server.serveImage(samplePng());
    struct Case {
        std::string type, package, message;
        // Whether the bridge reports the advertised app as installed. A type 3 notice for such an
        // app is not shown.
        bool installed;
        bool shows;
        std::string title, text, primary, second, decline;
        std::vector<std::string> opened; // by the primary button
        // Whether the primary button leaves the NO_MORE mark, after which the same notice does not
        // show again.
        bool neverAgain;
    };
    const Case cases[] = {
        {"3",
         "com.zelvo.chess",
         "Play chess with us",
         false,
         true,
         "<hidden>",
         "Play chess with us",
         "Download",
         "Later",
         "No, thanks",
         {"market://details?id=com.zelvo.chess"},
         true},
        {"3", "com.zelvo.chess", "Play chess with us", true, false, "", "", "", "", "", {}, false},
        {"4",
         "com.zelvo.marlune",
         "Servers are back",
         false,
         true,
         "<hidden>",
         "Servers are back",
         "OK",
         "<hidden>",
         "<hidden>",
         {},
         false},
        {"6",
         "com.zelvo.words",
         "Word Rush",
         false,
         true,
         "New free game!",
         "Try Word Rush, our new game. It's free!",
         "Download",
         "Later",
         "No, thanks",
         {"market://details?id=com.zelvo.words"},
         true},
        {"7",
         "com.zelvo.site",
         "Our new site#Read the news: https://zelvogames.example/news",
         false,
         true,
         "Our new site",
         "Read the news",
         "OK",
         "Close",
         "<hidden>",
         {"https://zelvogames.example/news"},
         false},
        // A link of another scheme, and a package that is no package id, open nothing.
        {"7",
         "com.zelvo.site",
         "Bad#Link: javascript:alert(1)",
         false,
         true,
         "Bad",
         "Link",
         "OK",
         "Close",
         "<hidden>",
         {},
         false},
        {"3",
         "not a package",
         "Odd",
         false,
         true,
         "<hidden>",
         "Odd",
         "Download",
         "Later",
         "No, thanks",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + c.type + " " + c.package + " " + c.message);
        TearDown();
        SetUp();
        // SetUp has just run again, so the platform and the image are set anew for each case, and
        // the app is added to the new bridge.
        Application::setPlatform(RuntimePlatform::AndroidPlayer);
        server.serveImage(samplePng());
        if (c.installed) bridge->installedApps.insert(c.package);
        notFirstStart();
        server.answer(reply({"5", c.type, c.package, c.message, "img5", ""}));
        // A type 4 notice has no image to fetch, so its start makes one request and the others
        // make two.
        bool promo = c.type != "4";
        start(promo ? 2 : 1);
        // The first start stores the notice; this one shows it and asks again.
        start(promo ? 2 : 1);
        ASSERT_EQ(shown(), c.shows);
        if (!c.shows) continue;
        EXPECT_EQ(textOf("PanelVertical/PanelSubtitle/TextTitleMessage"), c.title);
        EXPECT_EQ(textOf("PanelVertical/TextMessage"), c.text);
        EXPECT_EQ(caption("Button2"), c.primary);
        EXPECT_EQ(caption("Button1"), c.second);
        EXPECT_EQ(caption("Button0"), c.decline);
        EXPECT_EQ(imageShown(), promo);
        press("Button2");
        EXPECT_FALSE(shown());
        EXPECT_EQ(bridge->openedUrls, c.opened);
        // The key joins the package and the notice's id, as in NO_MOREcom.zelvo.chess5, so another
        // notice for the same package is not affected.
        EXPECT_EQ(Prefs::getInt("NO_MORE" + c.package + "5", 0), c.neverAgain ? 1 : 0);
        start(promo ? 2 : 1);
        EXPECT_EQ(shown(), !c.neverAgain) << "a notice with nothing recorded comes back";
    }
}

TEST_F(DialogNotificationTest, LaterRestsUntilTheNextDayAndANewNoticeEndsTheRest) {
    notFirstStart();
    server.serveImage(samplePng());
    server.answer(reply({"5", "3", "com.zelvo.chess", "Chess", "img", ""}));
    start(2);
    start(2);
    ASSERT_TRUE(shown());
    // "Later" stores the current day. The dialog then stays closed for as long as the clock is on
    // that day.
    press("Button1");
    EXPECT_EQ(Prefs::getString(DialogNotification::KEY_TICKS, "0"),
              std::to_string(DialogNotification::todayTicks()));
    start(2);
    EXPECT_FALSE(shown()) << "later the same day: nothing";
    WallClock::set(*WallClock::parseIso8601("2026-12-23T12:00:00Z"));
    start(2);
    EXPECT_TRUE(shown()) << "the next day it is back";
    press("Button1");
    // The same day, the service sends another notice: the rest ends with it.
    server.answer(reply({"6", "3", "com.zelvo.chess", "Chess 2", "img", ""}));
    // The stored notice is still resting when this start looks at it, so nothing shows. The reply
    // with the new id 6 arrives afterwards and sets the day back to 0, which lets the next start
    // show it.
    start(2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(Prefs::getString(DialogNotification::KEY_TICKS, ""), "0");
    start(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(textOf("PanelVertical/TextMessage"), "Chess 2");
    // "No, thanks" leaves the lasting mark for id 6, unlike "Later", which ends with the day.
    press("Button0");
    EXPECT_EQ(Prefs::getInt("NO_MOREcom.zelvo.chess6", 0), 1);
    start(2);
    EXPECT_FALSE(shown()) << "no thanks: never again";
}

// Replies that are not a notice, and a service that cannot be reached, change nothing
// stored (or store what the reply format allows) and show nothing.
TEST_F(DialogNotificationTest, BrokenRepliesAndAnUnreachableService) {
    notFirstStart();
    const std::string before = "1;4;com.zelvo.marlune;Stored;;";
    struct Case {
        std::string body;
        int status;
        std::string storedAfter;
        bool shownNext;
    };
    // A reply with five fields is stored as it is but not shown. A status of 500 does not matter
    // when the body is a well-formed notice. A body that is no array, an empty array and a field
    // containing the separator leave the old notice in place; "semi;colon" would shift the fields
    // after it when they are split again.
    const Case cases[] = {
        {reply({"2", "3", "com.zelvo.chess", "Five", "img"}), 200, "2;3;com.zelvo.chess;Five;img",
         false},
        {reply({"3", "4", "com.zelvo.marlune", "Error body", "", ""}), 500,
         "3;4;com.zelvo.marlune;Error body;;", true},
        {"Not found", 404, before, true},
        {"[]", 200, before, true},
        {reply({"4", "4", "com.x.y", "semi;colon", "", ""}), 200, before, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Prefs::setString(DialogNotification::KEY_INFORMATION, before);
        server.serveImage(samplePng());
        server.answer(c.body, c.status);
        // rfind with position 0 is a prefix test. Only the case stored as "2;3..." goes on to
        // fetch an image and makes a second request.
        start(c.storedAfter.rfind("2;3", 0) == 0 ? 2 : 1);
        EXPECT_TRUE(shown()) << "the stored notice shows first";
        EXPECT_EQ(Prefs::getString(DialogNotification::KEY_INFORMATION, ""), c.storedAfter);
        // An empty body cannot replace what is stored, so this start shows, or does not show,
        // exactly what the previous one left.
        server.answer("", 500);
        start();
        EXPECT_EQ(shown(), c.shownNext);
    }
    Prefs::setString(DialogNotification::KEY_INFORMATION, before);
    GameConfig::set("notice_url", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/n");
    start(0);
    // A refused connection never raises the server's hits, so the wait goes by pendingCount()
    // alone, for at most 200 passes or about 1 second.
    for (int i = 0; i < 200 && WebRequest::pendingCount() > 0; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    frames(2);
    EXPECT_EQ(Prefs::getString(DialogNotification::KEY_INFORMATION, ""), before);
}

TEST_F(DialogNotificationTest, WithNoServiceSetNoRequestIsMade) {
    GameConfig::set("notice_url", "");
    notFirstStart();
    start(0);
    frames(10);
    EXPECT_EQ(server.hits, 0);
    EXPECT_EQ(WebRequest::pendingCount(), 0u);
    // A URL that is not a web address counts as no service: nothing is requested.
    GameConfig::set("notice_url", "file:///etc/passwd");
    start(0);
    EXPECT_EQ(server.hits, 0);
}

// The image is outside input: refused when it cannot be decoded or is too large, and the
// notice then shows without it.
TEST_F(DialogNotificationTest, UndecodableAndOversizedImagesAreRefused) {
    notFirstStart();
    struct Case {
        std::vector<uint8_t> image;
        std::string logged;
    };
    // A valid image, refused for its width alone. The other one, 300 equal bytes, has no image
    // signature to decode.
    std::vector<uint8_t> wide = samplePng(2049, 2);
    std::vector<uint8_t> garbage(300, 0x5A);
    const Case cases[] = {{garbage, "cannot be decoded"}, {wide, "2049 x 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture log;
        server.serveImage(c.image);
        server.answer(reply({"5", "3", "com.zelvo.chess", "Chess", "img", "placeholder"}));
        start(2);
        EXPECT_TRUE(log.contains("Notice image refused")) << log.all();
        EXPECT_TRUE(log.contains(c.logged)) << log.all();
        // The sixth field still holds what the service sent: a refused image does not take its
        // place.
        EXPECT_EQ(stored()[5], "placeholder");
        start(2);
        EXPECT_TRUE(shown());
        EXPECT_FALSE(imageShown());
    }
    // A stored image over 4 MiB of Base64, a short one, and text that is not Base64.
    LogCapture log;
    // 4194304 + 4 characters is still a multiple of 4 and made of valid Base64 letters, so only
    // the size can be the reason for refusing it.
    EXPECT_EQ(DialogNotification::Base64ToSprite(std::string((4u << 20) + 4, 'A')), nullptr);
    EXPECT_TRUE(log.contains("more than 4194304")) << log.all();
    // 20 bytes are too few for a PNG header, whose height ends at byte 24.
    EXPECT_EQ(DialogNotification::Base64ToSprite(Base64::encode(std::vector<uint8_t>(20, 1))),
              nullptr);
    EXPECT_EQ(DialogNotification::Base64ToSprite("@@@@"), nullptr);
    auto ok = DialogNotification::Base64ToSprite(Base64::encode(samplePng(40, 30)));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->texture->width, 40);
    EXPECT_EQ(ok->texture->height, 30);
    EXPECT_EQ(DialogNotification::ReadInt({1, 2, 3}, 2), -1) << "no byte is read past the end";
    // Two bytes, the high one first: from index 1 they are 2 and 3, giving 515. From index 2 only
    // one byte is left, so the call above returns -1.
    EXPECT_EQ(DialogNotification::ReadInt({1, 2, 3}, 1), 2 * 256 + 3);
}

// The query values are percent-escaped; values that need none go as they are.
TEST_F(DialogNotificationTest, TheRequestEscapesItsValuesAndDropsTheVersionDots) {
    notFirstStart();
    version = "1.10.2";
    // The id is trimmed and then escaped: the outer spaces vanish, while the inner space becomes
    // %20, & becomes %26, # becomes %23 and = becomes %3D. Unescaped, the & would start a new
    // parameter and the # would cut the query off.
    Prefs::setString(DialogNotification::KEY_INFORMATION, " a&b #c=d ;0;com.x.y;m;;");
    start();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "/notice?package=com.zelvo.marlune&platform=Linux&language=en"
                                    "&lastDialogId=a%26b%20%23c%3Dd&version=1102&lang=en");
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    Idioma::saveIdioma("pt");
    // Letters, digits and the signs _ - . ~ are unreserved in a URL and must arrive unchanged.
    Prefs::setString(DialogNotification::KEY_INFORMATION, "77_x-1.2~;0;com.x.y;m;;");
    start();
    // requests() keeps the earlier request too, so the second one is at index 1.
    EXPECT_EQ(server.requests()[1], "/notice?package=com.zelvo.marlune&platform=Android"
                                    "&language=pt&lastDialogId=77_x-1.2~&version=1102&lang=pt");
}

TEST_F(DialogNotificationTest, ThePackageTestAsksTheOsOnAndroidOnly) {
    // The bridge knows the app from the start, so the false result on the next line comes from the
    // platform.
    bridge->installedApps = {"com.zelvo.chess"};
    EXPECT_FALSE(Util::isAppIsntalled("com.zelvo.chess")) << "the desktop never counts it";
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    LogCapture log;
    EXPECT_TRUE(Util::isAppIsntalled("com.zelvo.chess"));
    EXPECT_TRUE(log.contains(" ********LaunchOtherApp "));
    EXPECT_FALSE(Util::isAppIsntalled("com.zelvo.other"));
    EXPECT_FALSE(Util::isAppIsntalled("rm -rf"));
}
} // namespace
