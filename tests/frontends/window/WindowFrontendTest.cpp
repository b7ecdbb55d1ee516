/*
 * Drives a real game window from outside, as a player would, and checks what it does. Each test
 * starts a virtual X display, runs the window as a child process on it, sends clicks, keys and
 * resizes with xdotool, and reads pixels from screenshots taken with import. The child reports by
 * writing lines to a result file, which the tests poll. The order matters: the display must be up
 * before the child starts, and the window must be found before its geometry can turn scene
 * positions into display coordinates.
 */
#include "engine/app/FrameLayout.h"
#include "engine/app/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/image/Texture.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "frontends/ChildProcess.h"
#include "frontends/FrontendTestScene.h"
#include "support/ResetProcessState.h"
#include <gtest/gtest.h>

using namespace frontend_test;

namespace {
// The scratch folder belongs to one test, so two windows started in the same test share the
// preferences and result files.
class WindowFrontendTest : public ::testing::Test {
  protected:
    // A skip here leaves dir empty. TearDown still runs, and remove_all on an empty path removes
    // nothing.
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!onPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh --tests)";
        // The process id keeps test processes running side by side out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("marlune-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        result = (dir / "result.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Starts the window child on a virtual display, with a preferences file of its own.
    std::unique_ptr<Process> startWindow(VirtualDisplay& display, bool camera = false) {
        std::vector<std::string> argv{selfPath()};
        for (auto& a : childArgs())
            argv.push_back(a);
        // libdbus, which SDL's X11 video opens, keeps one buffer past exit; nothing of ours.
        std::string suppressions = (dir / "lsan.supp").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the child starts and reads it.
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        std::map<std::string, std::string> env{{"DISPLAY", display.name()},
                                               {"LSAN_OPTIONS", "suppressions=" + suppressions},
                                               {"SDL_VIDEODRIVER", "x11"},
                                               {"SDL_AUDIODRIVER", "dummy"},
                                               {CHILD_MODE, "window"},
                                               {CHILD_RESULT, result},
                                               {CHILD_PREFS, (dir / "prefs.db").string()}};
        if (camera) env[CHILD_CAMERA] = "1";
        return std::make_unique<Process>(argv, env);
    }
    // The game window's id once it shows, or "".
    std::string windowId(const std::map<std::string, std::string>& x) {
        std::string id;
        waitFor(
            [&] {
                std::string out =
                    output({"xdotool", "search", "--onlyvisible", "--name", "Marlune"}, x);
                // Only the first id is kept if several windows match. With no newline, find gives
                // npos and substr keeps the whole output, so empty output stays empty and the wait
                // goes on.
                id = out.substr(0, out.find('\n'));
                return !id.empty();
            },
            20);
        return id;
    }
    // The newline makes sure the line is complete: "key 2" does not match "key 25" or a
    // half-written line. The whole file is searched each time, so an equal line from earlier
    // counts too.
    bool saw(const std::string& line, double seconds = 20) {
        return waitFor([&] { return readFile(result).find(line + "\n") != std::string::npos; },
                       seconds);
    }
    std::filesystem::path dir;
    std::string result;
};

// Turns lines such as "WIDTH=720" into out["WIDTH"] = 720 and skips lines without '='. A key that
// is missing reads as 0 through operator[], so a failed xdotool call shows up as a zero width.
std::map<std::string, int> shellValues(const std::string& text) {
    std::map<std::string, int> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) {
        auto eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return out;
}

TEST_F(WindowFrontendTest, AClickThroughTheWindowRunsTheButtonsListener) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << "Xvfb did not start";
    std::map<std::string, std::string> x{{"DISPLAY", display.name()}};
    auto game = startWindow(display);
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(saw("ready")) << readFile(result);
    std::string id = windowId(x);
    ASSERT_FALSE(id.empty()) << "the window never showed";
    auto geo = shellValues(output({"xdotool", "getwindowgeometry", "--shell", id}, x));
    ASSERT_GT(geo["WIDTH"], 0);
    // The test scene has no camera: the frame fits the whole window.
    FrameLayout box = FrameLayout::of(geo["WIDTH"], geo["HEIGHT"]);
    Vec2 at = box.toTarget(frontend_test_scene::PLAY_RECT.center());
    // toTarget gives a position inside the window; xdotool's mousemove wants one on the whole
    // display, so the window's origin is added.
    int cx = geo["X"] + int(at.x), cy = geo["Y"] + int(at.y);

    // The first click may land before the window takes input: click until it counts.
    bool clicked = false;
    for (int attempt = 0; attempt < 4 && !clicked; ++attempt) {
        output({"xdotool", "mousemove", "--sync", std::to_string(cx), std::to_string(cy), "click",
                "1"},
               x);
        // Up to four clicks, each with 5 seconds to be logged. A late answer to an earlier click
        // also ends the loop.
        clicked = saw("clicked Play", 5);
    }
    ASSERT_TRUE(clicked) << readFile(result);
    EXPECT_EQ(readFile(result).find("clicked Help"), std::string::npos);

    // Keys reach the runtime's input.
    output({"xdotool", "key", "Escape"}, x);
    EXPECT_TRUE(saw("key escape")) << readFile(result);
    output({"xdotool", "key", "2"}, x);
    EXPECT_TRUE(saw("key 2")) << readFile(result);
    output({"xdotool", "key", "k"}, x);
    EXPECT_TRUE(saw("key k")) << readFile(result);

    // The screen shows the frame: the Play button's colour under its centre.
    std::string shot = (dir / "screen.png").string();
    output({"import", "-window", "root", shot}, x);
    auto png = Png::load(shot);
    ASSERT_TRUE(png.has_value()) << "no screenshot";
    // The shot is of the root window, so it has the display's size, and cx and cy index it without
    // subtracting the window's origin.
    EXPECT_EQ(png->width, 720);
    EXPECT_EQ(png->height, 1000);
    // Sampled 100 pixels left of the centre, so the button must reach further than that at this
    // window size.
    const uint8_t* p = png->at(cx - 100, cy);
    // The tolerance is per channel: red 0x2E is 46, so 34 to 58 passes.
    EXPECT_NEAR(p[0], 0x2E, 12);
    EXPECT_NEAR(p[1], 0xAD, 12);
    EXPECT_NEAR(p[2], 0x6B, 12);
    // The copy is needed because TearDown deletes the folder holding the shot.
    if (const char* keep = std::getenv("MARLUNE_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

    // Closing (SDL turns the signal into a quit event) runs the quit step.
    game->signal(SIGTERM);
    EXPECT_TRUE(saw("quit")) << readFile(result);
    EXPECT_TRUE(saw("exit 0")) << readFile(result);
    EXPECT_EQ(game->wait(20), 0) << "the window process did not end cleanly";
}

TEST_F(WindowFrontendTest, F11TogglesFullScreenAndTheWindowComesBackWhereItWasLeft) {
    // Full screen is the window manager's to grant: run a real one on the display.
    if (!onPath("openbox"))
        GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh --tests)";
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << "Xvfb did not start";
    std::map<std::string, std::string> x{{"DISPLAY", display.name()}};
    Process wm({"openbox", "--sm-disable"}, x);
    ASSERT_TRUE(wm.started());
    auto geometry = [&](const std::string& id) {
        return shellValues(output({"xdotool", "getwindowgeometry", "--shell", id}, x));
    };
    auto game = startWindow(display);
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(saw("ready")) << readFile(result);
    std::string id = windowId(x);
    ASSERT_FALSE(id.empty()) << "the window never showed";
    auto windowed = geometry(id);
    output({"xdotool", "mousemove", "--sync", std::to_string(windowed["X"] + 20),
            std::to_string(windowed["Y"] + 20)},
           x);

    // Each shortcut is pressed twice, to fill the 720-wide display and to return, so the next one
    // starts from the windowed state. The window manager resizes in its own time, hence the
    // polling.
    for (const char* keys : {"F11", "alt+Return"}) {
        output({"xdotool", "key", keys}, x);
        EXPECT_TRUE(waitFor([&] { return geometry(id)["WIDTH"] == 720; }, 10))
            << keys << " did not fill the screen";
        output({"xdotool", "key", keys}, x);
        EXPECT_TRUE(waitFor([&] { return geometry(id)["WIDTH"] == windowed["WIDTH"]; }, 10))
            << keys << " did not give the window back";
    }

    output({"xdotool", "windowsize", "--sync", id, "300", "500"}, x);
    ASSERT_TRUE(waitFor([&] { return geometry(id)["WIDTH"] == 300; }, 10));
    game->signal(SIGTERM);
    // The first process must be gone before the second starts: both use the same preferences file,
    // and windowId searches by title, so it could find the old window.
    ASSERT_EQ(game->wait(20), 0);

    auto again = startWindow(display);
    ASSERT_TRUE(again->started());
    // The window itself is awaited here, not "ready", which the first start already logged to the
    // same file path.
    std::string id2 = windowId(x);
    ASSERT_FALSE(id2.empty());
    auto geo = geometry(id2);
    EXPECT_EQ(geo["WIDTH"], 300);
    EXPECT_EQ(geo["HEIGHT"], 500);
    again->signal(SIGTERM);
    EXPECT_EQ(again->wait(20), 0);
}

// Where the game's camera puts the portrait frame in a window of w x h: the same scene
// setup in this process, fitted to that screen.
FrameLayout cameraLayout(int w, int h) {
    // Screen and Runtime are shared by the whole process, so they are reset before and after. The
    // layout is taken between the resets, while the camera's scene is still loaded.
    resetProcessState();
    Screen::setSize(w, h);
    Runtime::instance().registerScene("Fit", [](Runtime& rt) { UiKit::camera(rt); });
    Runtime::instance().loadSceneNow("Fit");
    FrameLayout box = FrameLayout::of(w, h);
    resetProcessState();
    return box;
}

TEST_F(WindowFrontendTest, AWideWindowKeepsThePortraitFrameWithTheBorderBesideIt) {
    VirtualDisplay display("1280x720x24");
    ASSERT_TRUE(display.ok()) << "Xvfb did not start";
    std::map<std::string, std::string> x{{"DISPLAY", display.name()}};
    auto game = startWindow(display, /*camera=*/true);
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(saw("ready")) << readFile(result);
    std::string id = windowId(x);
    ASSERT_FALSE(id.empty()) << "the window never showed";
    // The whole screen: 16:9, wider than the portrait frame.
    output({"xdotool", "windowmove", "--sync", id, "0", "0"}, x);
    output({"xdotool", "windowsize", "--sync", id, "1280", "720"}, x);
    auto geo = shellValues(output({"xdotool", "getwindowgeometry", "--shell", id}, x));
    ASSERT_EQ(geo["WIDTH"], 1280);
    ASSERT_EQ(geo["HEIGHT"], 720);
    ASSERT_EQ(geo["X"], 0);
    FrameLayout box = cameraLayout(1280, 720);
    ASSERT_EQ(box.h, 720);
    // The fixed border samples below rely on this: a centred frame of 420 would span 430 to 850,
    // leaving columns 200 and 1000 outside it.
    ASSERT_LT(box.w, 420);

    // The frame shows once the window has drawn at its new size: the Play button's green.
    Vec2 play = box.toTarget(frontend_test_scene::PLAY_RECT.center());
    int px = geo["X"] + int(play.x), py = geo["Y"] + int(play.y);
    std::string shot = (dir / "wide.png").string();
    // Declared outside the lambda because the checks after the wait read the last shot it loaded.
    std::optional<Texture> png;
    auto green = [&] {
        output({"import", "-window", "root", shot}, x);
        png = Png::load(shot);
        // Checked before any pixel is read, since the shot may be absent or of another width.
        if (!png || png->width != 1280) return false;
        const uint8_t* p = png->at(px, py);
        return std::abs(p[0] - 0x2E) < 12 && std::abs(p[1] - 0xAD) < 12 &&
               std::abs(p[2] - 0x6B) < 12;
    };
    ASSERT_TRUE(waitFor(green, 20)) << "the frame never showed where the camera puts it";
    const Color border = Style::BACKGROUND_BORDER;
    // Both window edges, the middle of each border, and columns just outside the frame, where a
    // frame drawn slightly too wide would show. The border is one flat colour, so the match is
    // exact.
    for (int bx : {2, 200, box.x - 3, box.x + box.w + 2, 1000, 1277}) {
        const uint8_t* p = png->at(geo["X"] + bx, geo["Y"] + 360);
        EXPECT_EQ(p[0], border.r8()) << bx;
        EXPECT_EQ(p[1], border.g8()) << bx;
        EXPECT_EQ(p[2], border.b8()) << bx;
    }
    // Inside the frame, the background's gradient ends in its bottom colour.
    const uint8_t* bottom = png->at(geo["X"] + 640, geo["Y"] + 717);
    // Row 717 is the third from the bottom of 720. The next check, for a blue well above the
    // border's, shows that the sample lies in the frame.
    EXPECT_NEAR(bottom[2], Style::BACKGROUND_BOTTOM.b8(), 3);
    EXPECT_GT(bottom[2], border.b8() + 20);
    std::filesystem::path keep = std::filesystem::path(MARLUNE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(shot, keep / "window_1280x720.png",
                               std::filesystem::copy_options::overwrite_existing);

    // The pointer goes through the same layout: a click on the button in the frame counts.
    bool clicked = false;
    for (int attempt = 0; attempt < 4 && !clicked; ++attempt) {
        output({"xdotool", "mousemove", "--sync", std::to_string(px), std::to_string(py), "click",
                "1"},
               x);
        clicked = saw("clicked Play", 5);
    }
    // EXPECT lets the test go on to signal the child and check its exit code; ASSERT would return
    // first.
    EXPECT_TRUE(clicked) << readFile(result);
    game->signal(SIGTERM);
    EXPECT_EQ(game->wait(20), 0);
}
} // namespace
