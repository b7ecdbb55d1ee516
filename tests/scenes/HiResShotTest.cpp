// The screenshot key through the real binary: "key k" renders the main scene again at
// 2550 x 3300 into the data folder, with sharp text rather than an enlarged frame.
#include "engine/image/Texture.h"
#include "framework/ui/Style.h"
#include "support/ShellRun.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

int luma(const uint8_t* p) {
    return (p[0] + p[1] + p[2]) / 3;
}

// The low-resolution frame enlarged into the shot's frame rectangle, as a copy would be.
Texture enlarge(const Texture& small, int w, int h, bool smooth) {
    Texture out(w, h);
    float k = float(small.width) / float(w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sx = (x + 0.5f) * k - 0.5f, sy = (y + 0.5f) * k - 0.5f;
            uint8_t* d = out.at(x, y);
            if (!smooth) {
                const uint8_t* s = small.at(std::clamp(int(std::lround(sx)), 0, small.width - 1),
                                            std::clamp(int(std::lround(sy)), 0, small.height - 1));
                std::copy(s, s + 4, d);
                continue;
            }
            int x0 = std::clamp(int(std::floor(sx)), 0, small.width - 2);
            int y0 = std::clamp(int(std::floor(sy)), 0, small.height - 2);
            float fx = std::clamp(sx - x0, 0.f, 1.f), fy = std::clamp(sy - y0, 0.f, 1.f);
            for (int c = 0; c < 4; ++c) {
                float top = small.at(x0, y0)[c] * (1 - fx) + small.at(x0 + 1, y0)[c] * fx;
                float bot = small.at(x0, y0 + 1)[c] * (1 - fx) + small.at(x0 + 1, y0 + 1)[c] * fx;
                d[c] = uint8_t(std::lround(top * (1 - fy) + bot * fy));
            }
        }
    return out;
}

// Over the rows of a region that hold text: how steep the edges are (the mean of each
// row's largest step) and in how many columns an edge falls at all.
struct Edges {
    double steepness = 0;
    double columnsWithEdges = 0;
};
Edges edges(const std::function<const uint8_t*(int, int)>& at, int x0, int y0, int w, int h) {
    Edges e;
    int rows = 0;
    std::vector<bool> edgeColumn(size_t(w), false);
    for (int y = y0; y < y0 + h; ++y) {
        int maxStep = 0;
        bool ink = false;
        for (int x = x0; x < x0 + w - 1; ++x) {
            int a = luma(at(x, y)), b = luma(at(x + 1, y));
            ink = ink || a > 200;
            maxStep = std::max(maxStep, std::abs(a - b));
            if (a != b) edgeColumn[size_t(x - x0)] = true;
        }
        if (!ink) continue;
        ++rows;
        e.steepness += maxStep;
    }
    if (rows) e.steepness /= rows;
    e.columnsWithEdges = double(std::count(edgeColumn.begin(), edgeColumn.end(), true)) / w;
    return e;
}
} // namespace

TEST(HiResShot, TheKeyRendersTheSceneAgainAtTheShotsSize) {
    fs::path data = fs::temp_directory_path() / ("marlune-hires-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::path small = data / "small.png";
    std::ofstream(data / "shot.script") << "set-time 2026-12-22T10:00:00\n"
                                        << "frames 120\n"
                                        << "shot " << small.string() << "\n"
                                        << "key k\n"
                                        << "quit\n";
    int status = 0;
    std::string out = shellRun("MARLUNE_ADS_FILL=0 " + std::string(MARLUNE_BINARY_DIR) +
                                   "/marlune --headless --data-dir " + data.string() +
                                   " --script " + (data / "shot.script").string() + " 2>&1",
                               status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    // Named by the local time when the key went down: two seconds of frames after the set.
    fs::path file = data / "screen_2550x3300_2026-12-22_10-00-02.png";
    std::ifstream logFile(data / "log.txt");
    std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Took screenshot to: " + file.string()), std::string::npos) << log;
    auto big = Png::load(file.string());
    auto low = Png::load(small.string());
    ASSERT_TRUE(big && low) << out;
    ASSERT_EQ(big->width, 2550);
    ASSERT_EQ(big->height, 3300);
    fs::path keep = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(keep);
    fs::copy_file(file, keep / "main_2550x3300.png", fs::copy_options::overwrite_existing);

    // The portrait frame fills the height; the sides are the border colour.
    const float scale = 3300.f / 960; // 3.4375
    const int frameW = int(std::lround(540 * scale)), frameX = (2550 - frameW) / 2;
    for (int x : {5, frameX - 3, frameX + frameW + 2, 2544}) {
        const uint8_t* p = big->at(x, 1650);
        EXPECT_EQ(p[0], Style::BACKGROUND_BORDER.r8()) << x;
        EXPECT_EQ(p[2], Style::BACKGROUND_BORDER.b8()) << x;
    }

    // The title "Marlune Quiz": compared with the small frame enlarged, the shot's letter
    // edges are steep and fall in any column, as text drawn at that size does.
    Texture smooth = enlarge(*low, frameW, 3300, true);
    Texture blocky = enlarge(*low, frameW, 3300, false);
    const int rx = int(60 * scale), ry = int(112 * scale), rw = int(420 * scale),
              rh = int(64 * scale);
    Edges shot = edges([&](int x, int y) { return big->at(frameX + x, y); }, rx, ry, rw, rh);
    Edges soft = edges([&](int x, int y) { return smooth.at(x, y); }, rx, ry, rw, rh);
    Edges steps = edges([&](int x, int y) { return blocky.at(x, y); }, rx, ry, rw, rh);
    EXPECT_GT(shot.steepness, 1.8 * soft.steepness)
        << "shot " << shot.steepness << ", enlarged " << soft.steepness;
    // Enlarged pixels put their edges only where a small pixel ends.
    EXPECT_GT(shot.columnsWithEdges, 2 * steps.columnsWithEdges)
        << "shot " << shot.columnsWithEdges << ", enlarged pixels " << steps.columnsWithEdges;
    fs::remove_all(data);
}
