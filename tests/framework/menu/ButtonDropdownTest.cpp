/*
 * Drives the overflow menu through a small scene: a button opens a panel that either jumps or
 * slides between a closed height of 55 and an open one of -725. load() builds that scene with a
 * back button and an about box beside the menu. The tests then tap entries or step frames, and
 * look at the recording bridge, the log and the scene name. MovePanel() toggles the menu. The last
 * test leaves the menu aside and follows the request for the list of more games.
 */
#include "framework/menu/ButtonDropdown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/web/WebRequest.h"
#include "framework/dialogs/DialogAbout.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/menu/ReadMoreGames.h"
#include "framework/scenes/BackButton.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include "services/os/RecordingOsBridge.h"
#include "support/FrameworkFixture.h"
#include "support/NoticeServer.h"
#include <cmath>

// The overflow menu: where its panel is, what each entry does, the back key.
namespace {
class ButtonDropdownTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        Idioma::saveIdioma("en");
        auto b = std::make_unique<RecordingOsBridge>();
        // The raw pointer is taken before the move: OsBridge owns the object from then on, and the
        // tests just read what it recorded.
        bridge = b.get();
        OsBridge::install(std::move(b));
    }
    // Registers and loads the menu scene with a jumping or sliding panel. The back button leads to
    // "Elsewhere", so the scene name tells whether the menu or the scene got the back key.
    ButtonDropdown* load(bool sliding) {
        // sliding is captured by value because the builder is stored and runs at scene load.
        rt().registerScene("MenuScene", [=](Runtime& r) {
            SceneObject* canvas = UiKit::screen(r, "Canvas");
            canvas->addComponent<BackButton>()->scene = "Elsewhere";
            Button* opener = UiKit::iconButton(canvas, "ButtonMenu", {460, 24, 56, 56}, "menu");
            ButtonDropdown::build(r, opener)->isMoviment = sliding;
            DialogAbout::build(DialogFrame::container(r));
        });
        rt().registerScene("Elsewhere", [](Runtime& r) { r.createObject("Nothing"); });
        rt().loadSceneNow("MenuScene");
        frames(1);
        return menu();
    }
    // Looks the menu up at each call instead of storing a pointer that a scene change would leave
    // dangling.
    ButtonDropdown* menu() { return rt().find("Menu")->getComponent<ButtonDropdown>(); }
    float y() { return menu()->panelPosition().y; }
    void entry(const char* name) {
        UiEvents::tap(rt().find(std::string("Menu/VerticalLayout/") + name));
        frames(1);
    }
    RecordingOsBridge* bridge = nullptr;
};

TEST_F(ButtonDropdownTest, AJumpingMenuJumpsBetweenItsTwoPositions) {
    load(false);
    EXPECT_EQ(y(), 55);
    EXPECT_FALSE(menu()->isMenuOpen());
    EXPECT_FALSE(rt().find("Menu")->getComponent<Canvas>()->enabled()) << "nothing drawn closed";
    UiEvents::tap(rt().find("Canvas/ButtonMenu"));
    EXPECT_EQ(y(), -725);
    EXPECT_TRUE(menu()->isMenuOpen());
    EXPECT_FLOAT_EQ(rt().find("Menu/VerticalLayout")->worldRect().y, 96) << "under the top bar";
    menu()->MovePanel();
    EXPECT_EQ(y(), 55);
    // closeMenu() hides the panel of a jumping menu instead of moving it.
    menu()->MovePanel();
    menu()->closeMenu();
    EXPECT_FALSE(rt().find("Menu")->findChild("VerticalLayout")->activeSelf());
    // The panel is hidden where it stands, so its height alone doesn't tell whether the menu is
    // open.
    EXPECT_EQ(y(), -725);
    EXPECT_FALSE(menu()->isMenuOpen());
    menu()->MovePanel();
    EXPECT_TRUE(rt().find("Menu")->findChild("VerticalLayout")->activeSelf())
        << "the menu button still opens it";
    EXPECT_EQ(y(), -725);
}

TEST_F(ButtonDropdownTest, ASlidingMenuReachesItsOpenPlaceOnThe17thFixedStep) {
    load(true);
    EXPECT_EQ(y(), 55) << "where the scene put it";
    menu()->MovePanel();
    EXPECT_EQ(y(), 55);
    std::vector<float> ys;
    for (int i = 0; i < 40; ++i) {
        frames(1, 0.02); // one fixed step a frame
        // Frames before the first movement are skipped, so ys[0] is the height after the first
        // step and ys[16] the one after the 17th.
        if (ys.empty() && y() == 55) continue;
        ys.push_back(y());
    }
    ASSERT_GE(ys.size(), 17u);
    // The way is 55 + 725 = 780 units, and each of the first two steps covers about 49.5 of it.
    EXPECT_NEAR(55 - ys[0], 49.5, 0.1);
    EXPECT_NEAR(ys[0] - ys[1], 49.5, 0.1);
    EXPECT_GT(ys[15], -724.99f) << "not there on the 16th";
    EXPECT_NEAR(ys[16], -725, 0.01) << "the 17th step";
    EXPECT_NEAR(ys.back(), -725, 0.01);
    menu()->MovePanel();
    EXPECT_EQ(y(), -725) << "snaps to the open place, then slides up";
    frames(20, 0.02);
    EXPECT_NEAR(y(), 55, 0.01);
    EXPECT_FALSE(rt().find("Menu")->getComponent<Canvas>()->enabled());
}

TEST_F(ButtonDropdownTest, EachEntryClosesTheMenuThenDoesItsWork) {
    load(false);
    struct Case {
        const char* entry;
        std::vector<std::string> urls;
        size_t clipboard;
    };
    const Case cases[] = {
        {"ButtonShare", {}, 1},
        {"ButtonRate", {"market://search?q=Zelvo Games"}, 0},
        {"ButtonSendMail", {Util::emailUrl("")}, 0},
        {"ButtonMyAPPs", {"market://search?q=Zelvo Games"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Emptied for each case, since the expected lists and counts are those of one entry alone.
        bridge->openedUrls.clear();
        bridge->clipboard.clear();
        menu()->MovePanel();
        entry(c.entry);
        EXPECT_FALSE(menu()->isMenuOpen());
        EXPECT_EQ(bridge->openedUrls, c.urls);
        EXPECT_EQ(bridge->clipboard.size(), c.clipboard);
    }
    EXPECT_EQ(rt().find("Menu/VerticalLayout/ButtonSendMail/Text")->getComponent<Text>()->text,
              "Report a bug");
    // About: the menu closes and the about box opens.
    menu()->MovePanel();
    entry("ButtonAbout");
    EXPECT_FALSE(menu()->isMenuOpen());
    EXPECT_TRUE(rt().find("DialogAbout")->findChild("Body")->activeSelf());
}

TEST_F(ButtonDropdownTest, TheLanguageEntryOpensThePickerThroughItsHook) {
    load(false);
    LogCapture log;
    menu()->MovePanel();
    // With neither a registered hook nor a DialogChangeLanguage dialog in the scene, the entry
    // logs a message instead.
    entry("ButtonLanguage");
    EXPECT_TRUE(log.contains("no language picker")) << log.all();
    // A picker that is a dialog of the scene.
    DialogFrame::Parts d =
        DialogFrame::build(DialogFrame::container(rt()), "DialogChangeLanguage", 400, 500);
    menu()->MovePanel();
    entry("ButtonLanguage");
    EXPECT_TRUE(d.body->activeSelf());
    d.body->setActive(false);
    // A picker that registered itself.
    int opened = 0;
    ButtonDropdown::languagePicker = [&] { ++opened; };
    menu()->MovePanel();
    entry("ButtonLanguage");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(menu()->isMenuOpen());
}

TEST_F(ButtonDropdownTest, EscapeClosesTheMenuBeforeTheSceneGoesBackAndTimeRunsAgain) {
    load(true);
    menu()->MovePanel();
    frames(1);
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(menu()->isMenuOpen());
    // The first Escape is used up by the menu: the back button of the same scene would have led to
    // "Elsewhere".
    EXPECT_EQ(rt().sceneName(), "MenuScene");
    // A tap beside the open menu closes it too.
    menu()->MovePanel();
    // 30 steps are more than the 17 that the slide takes, so the panel is at rest before the tap.
    frames(30, 0.02);
    UiEvents::tap(rt().find("Menu/Shade"));
    EXPECT_FALSE(menu()->isMenuOpen());
    // Enabling the menu while the game is paused resumes normal time.
    rt().clock().setTimeScale(0);
    SceneObject* root = rt().find("Menu");
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(rt().clock().timeScale(), 1);
    frames(30, 0.02);
    Input::press(Key::Escape);
    // With the menu closed, the same key now reaches the back button.
    frames(2);
    EXPECT_EQ(rt().sceneName(), "Elsewhere");
}

TEST_F(ButtonDropdownTest, TheMoreGamesListIsLoggedLineByLine) {
    NoticeServer server;
    server.games = "Chess\r\nWord Rush\nSudoku";
    GameConfig::set("more_games_url", server.url("/games/"));
    rt().registerScene("More",
                       [](Runtime& r) { r.createObject("M")->addComponent<ReadMoreGames>(); });
    LogCapture log;
    rt().loadSceneNow("More");
    // Waits for the server's first hit as well as for an empty queue, as the queue may also be
    // empty before the request has started. The limit of 2000 rounds of 2 ms ends the wait after
    // roughly four seconds.
    for (int i = 0; i < 2000 && (server.hits < 1 || WebRequest::pendingCount() > 0); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(2);
    std::vector<std::string> info;
    for (auto& l : log.lines())
        if (l.level == Log::Level::Info) info.push_back(l.text);
    // Lines are cut at "\n" alone, so the "\r" of the first one stays in its text.
    EXPECT_EQ(info, (std::vector<std::string>{"Chess\r", "Word Rush", "Sudoku"}));
    auto* more = rt().find("M")->getComponent<ReadMoreGames>();
    // The paths are built on the configured address: "/games/" plus "games.txt", or plus "img/"
    // and the picture's name.
    EXPECT_EQ(more->getURL(), server.url("/games/games.txt"));
    EXPECT_EQ(more->getURLImatge("chess.png"), server.url("/games/img/chess.png"));

    // A failed request has no body: one empty line.
    server.server.stop();
    log.clear();
    rt().loadSceneNow("More");
    frames(1); // the request goes before the first frame
    for (int i = 0; i < 2000 && WebRequest::pendingCount() > 0; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(2);
    info.clear();
    for (auto& l : log.lines())
        if (l.level == Log::Level::Info) info.push_back(l.text);
    EXPECT_EQ(info, std::vector<std::string>{""});

    // No address set: no request at all.
    GameConfig::set("more_games_url", "");
    int before = server.hits;
    rt().loadSceneNow("More");
    frames(5);
    EXPECT_EQ(server.hits, before);
    EXPECT_EQ(WebRequest::pendingCount(), 0u);
}
} // namespace
