/*
 * Checks what the Linux, Android and iOS bridges ask of their platform, mostly by recording the
 * request instead of carrying it out. linuxBridge builds a bridge from three functions: a launcher
 * that records into a Started, an environment lookup and a test for installed programs. A test
 * calls the bridge, reads the recorded arguments and input, and may call a recorded exit callback
 * itself to play a program ending. Only the launcher test at the end starts real processes.
 */
#include "engine/app/Clipboard.h"
#include "services/os/AndroidOsBridge.h"
#include "services/os/IosOsBridge.h"
#include "services/os/LinuxOsBridge.h"
#include "services/os/OsBridges.h"
#include "services/os/ProcessLauncher.h"
#include "support/EngineFixture.h"
#include <chrono>
#include <thread>

namespace {

// The three lists grow together, so one index stands for one start. starts is what the launcher
// returns; false plays a program that could not be started, though the attempt is still recorded.
struct Started {
    std::vector<std::vector<std::string>> argv;
    std::vector<std::optional<std::string>> input;
    std::vector<std::function<void(int)>> onExit;
    bool starts = true;
};

// The bridge keeps a reference to s, which must outlive it. The environment and the program set
// are copied into their functions.
LinuxOsBridge linuxBridge(Started& s, std::map<std::string, std::string> env,
                          std::set<std::string> programs) {
    return LinuxOsBridge(
        [&s](const std::vector<std::string>& argv, const std::optional<std::string>& in,
             std::function<void(int)> onExit) {
            s.argv.push_back(argv);
            s.input.push_back(in);
            s.onExit.push_back(std::move(onExit));
            return s.starts;
        },
        [env](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        },
        [programs](const std::string& p) { return programs.count(p) > 0; });
}

TEST(LinuxOsBridgeTest, UrlsOpenThroughXdgOpenAsOneArgumentAndOnlyKnownSchemes) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://zelvogames.example/a b?q=1;rm -rf ~", true}, // no shell: the text is one argument
        {"mailto:support@zelvogames.example?subject=Game%20bugs", true},
        {"market://search?q=Zelvo Games", true},
        {"amzn://apps/android?p=com.zelvo.marlune", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"ftp://zelvogames.example", false},
        {"https://zelvogames.example/\x1b[2J", false},
    };
    for (const Case& c : cases) {
        Started s;
        // No program is listed as installed, yet the accepted URLs still reach the launcher:
        // opening does not ask for xdg-open first.
        LinuxOsBridge os = linuxBridge(s, {}, {});
        // A refused URL starts nothing at all. That covers other schemes, text that would read as
        // an option, and an https URL with a control character in it.
        os.openURL(c.url);
        if (c.opens)
            EXPECT_EQ(s.argv, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}))
                << c.url;
        else
            EXPECT_TRUE(s.argv.empty()) << c.url;
    }
}

TEST(LinuxOsBridgeTest, ClipboardToolOfTheSession) {
    using Cmd = std::optional<std::vector<std::string>>;
    // The display decides first and the installed tools second. Wayland with wl-copy wins over X,
    // Wayland without it falls back to X if DISPLAY is set, and with no display no tool is used
    // even when all are installed.
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::set<std::string> programs;
        Cmd cmd;
    } cases[] = {
        {"wayland",
         {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
         {"wl-copy", "xclip"},
         std::vector<std::string>{"wl-copy"}},
        {"wayland without wl-copy falls to X",
         {{"WAYLAND_DISPLAY", "w"}, {"DISPLAY", ":0"}},
         {"xclip"},
         std::vector<std::string>{"xclip", "-selection", "clipboard"}},
        {"X with xsel only",
         {{"DISPLAY", ":0"}},
         {"xsel"},
         std::vector<std::string>{"xsel", "--clipboard", "--input"}},
        {"no display", {}, {"xclip", "xsel", "wl-copy"}, std::nullopt},
        {"no tool", {{"DISPLAY", ":0"}}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Started s;
        LinuxOsBridge os = linuxBridge(s, c.env, c.programs);
        EXPECT_EQ(os.clipboardCommand(), c.cmd);
        EXPECT_EQ(os.copyToClipboard("Beat me"), c.cmd.has_value());
        if (c.cmd) {
            // Has to stop the test, as the next lines read entry 0.
            ASSERT_EQ(s.argv.size(), 1u);
            EXPECT_EQ(s.argv[0], *c.cmd);
            EXPECT_EQ(s.input[0], "Beat me")
                << "the text goes through standard input, never the command line";
        }
    }
}

TEST(LinuxOsBridgeTest, TheFrontEndsClipboardComesBeforeAnyTool) {
    std::vector<std::string> copied;
    // The handler is global and refers to the local list, so it must be reset before the test
    // ends.
    Clipboard::setHandler([&](const std::string& t) {
        copied.push_back(t);
        return true;
    });
    Started s;
    LinuxOsBridge os = linuxBridge(s, {{"DISPLAY", ":0"}}, {"xclip"});
    EXPECT_TRUE(os.copyToClipboard("Beat me"));
    EXPECT_EQ(copied, std::vector<std::string>{"Beat me"});
    EXPECT_TRUE(s.argv.empty()) << "no tool is started";
    Clipboard::setHandler([](const std::string&) { return false; });
    EXPECT_TRUE(os.copyToClipboard("Beat me")) << "a refusing front end falls to the tool";
    // The one start comes from the second copy; the first was taken by the handler.
    EXPECT_EQ(s.argv.size(), 1u);
    Clipboard::resetForTests();
}

// xdg-open ends non-zero when no program takes the URL; the game hears of it on the main
// thread in a later frame, also when xdg-open itself is missing.
using LinuxOpenerTest = EngineFixture;
TEST_F(LinuxOpenerTest, AUrlNothingOpenedIsToldOnALaterFrame) {
    Started s;
    LinuxOsBridge os = linuxBridge(s, {}, {});
    std::vector<std::string> told;
    os.setNothingOpened([&](const std::string& url) { told.push_back(url); });
    os.openURL("https://zelvogames.example/a");
    os.openURL("mailto:support@zelvogames.example");
    ASSERT_EQ(s.onExit.size(), 2u);
    // Plays the thread that waits for the programs, which is not the main thread. join() makes
    // sure both callbacks are done before told is read.
    std::thread([&] {
        s.onExit[0](0); // a browser took it
        s.onExit[1](3); // no mail program
    }).join();
    EXPECT_TRUE(told.empty()) << "not from the reaping thread";
    frames(1);
    // Exit code 0 means that the URL was taken, so only the one that ended with 3 is reported.
    EXPECT_EQ(told, std::vector<std::string>{"mailto:support@zelvogames.example"});
    // With no process there is no exit code to wait for. The launcher's false has to lead to the
    // same report, again a frame later.
    s.starts = false; // no xdg-open at all
    os.openURL("https://zelvogames.example/b");
    frames(1);
    EXPECT_EQ(told.back(), "https://zelvogames.example/b");
    EXPECT_EQ(told.size(), 2u);
}

TEST(LinuxOsBridgeTest, ScreenSaverIsHeldOffOnlyWhileAsked) {
    Started s;
    LinuxOsBridge os = linuxBridge(s, {}, {});
    os.setSleepTimeout(-1);
    EXPECT_TRUE(os.screenSaverHeld());
    os.setSleepTimeout(1);
    EXPECT_FALSE(os.screenSaverHeld());
    // Sharing is not there on Linux, and the call throws rather than doing nothing.
    EXPECT_THROW(os.shareSimpleText("x"), std::runtime_error);
}

TEST(OsBridgeStandInsTest, EachPlatformGetsItsBridgeAndMissingMethodsThrow) {
    EXPECT_NE(dynamic_cast<AndroidOsBridge*>(makeOsBridge(RuntimePlatform::AndroidPlayer).get()),
              nullptr);
    // Not only phones: the macOS player and editor get the iOS bridge, and below the Windows
    // editor gets the Linux one.
    for (auto p :
         {RuntimePlatform::IPhonePlayer, RuntimePlatform::OSXPlayer, RuntimePlatform::OSXEditor})
        EXPECT_NE(dynamic_cast<IosOsBridge*>(makeOsBridge(p).get()), nullptr);
    for (auto p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsEditor})
        EXPECT_NE(dynamic_cast<LinuxOsBridge*>(makeOsBridge(p).get()), nullptr);

    AndroidOsBridge android;
    EXPECT_THROW(android.shareSimpleText("x"), std::runtime_error);
    AndroidIntent i;
    i.setAction(AndroidIntent::ACTION_SEND);
    // The intent is kept in a list, where the next line finds it.
    android.startActivity(i);
    EXPECT_EQ(android.intents.size(), 1u);

    IosOsBridge ios;
    EXPECT_THROW(ios.startActivity(i), std::runtime_error);
    ios.shareTextWithImage("/tmp/a.png", "hi");
    // The call takes the image path first and the text second, while the record holds the text
    // first.
    EXPECT_EQ(ios.iosShares, (std::vector<IosOsBridge::IosShare>{{"hi", "/tmp/a.png"}}));
}

class ProcessLauncherTest : public EngineFixture {};

TEST_F(ProcessLauncherTest, StartsWithoutAShellAndFeedsStandardInput) {
    // A program that doesn't exist is reported by the return value at once, and so is an empty
    // argument list.
    EXPECT_FALSE(ProcessLauncher::spawn({"marlune-no-such-program-xyz"}));
    EXPECT_FALSE(ProcessLauncher::spawn({}));
    EXPECT_TRUE(ProcessLauncher::onPath("sh"));
    // Only bare names are looked up; a path is refused even though sh exists.
    EXPECT_FALSE(ProcessLauncher::onPath("/bin/sh"));

    // tee writes what it reads to the file named by its one argument; a shell would
    // have split this name at the semicolon and the spaces.
    std::filesystem::create_directories(dataDir);
    std::string name = (dataDir / "out; touch x").string();
    ASSERT_TRUE(ProcessLauncher::spawn({"tee", name}, std::string("clip text")));
    std::string got;
    // spawn doesn't wait for tee, so the file is polled for up to 500 × 10 ms, or 5 seconds. It is
    // read whole each time, because an early read may find it missing or only partly written.
    for (int i = 0; i < 500 && got != "clip text"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(name);
        got.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(got, "clip text");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "x"));
}
} // namespace
