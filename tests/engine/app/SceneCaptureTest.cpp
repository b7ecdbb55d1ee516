#include "engine/app/SceneCapture.h"
#include "support/EngineFixture.h"

namespace {
constexpr uint8_t BORDER = 10, GAME = 200;

// A renderer that paints the target as the layout places the game in it: the border
// colour around, the game's colour over the frame.
void installLayoutPainter(std::vector<std::pair<int, int>>& asked) {
    SceneCapture::install([&asked](int w, int h) {
        asked.push_back({w, h});
        FrameLayout box = FrameLayout::of(w, h);
        Texture t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                std::fill_n(t.at(x, y), 4, in ? GAME : BORDER);
            }
        return std::optional<Texture>(t);
    });
}
} // namespace

using SceneCaptureTest = EngineFixture;

// A shared picture or a saved-game cover is drawn when asked for, from the screen as the
// player sees it; the cover takes the game's frame without the border of a wide window.
TEST_F(SceneCaptureTest, TheFrameIsTheGamesPartOfTheScreenDrawnOnRequest) {
    struct Case {
        int w, h;
    } cases[] = {{540, 960}, {1000, 500}, {300, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        std::vector<std::pair<int, int>> asked;
        installLayoutPainter(asked);
        Screen::setSize(c.w, c.h);
        FrameLayout box = FrameLayout::of(c.w, c.h);

        auto screen = SceneCapture::screen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->width, c.w);
        EXPECT_EQ(screen->height, c.h);

        auto frame = SceneCapture::frame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, box.w);
        EXPECT_EQ(frame->height, box.h);
        size_t border = 0;
        for (size_t i = 0; i < frame->pixels.size(); ++i)
            border += frame->pixels[i] != GAME;
        EXPECT_EQ(border, 0u) << "the border came along";
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{c.w, c.h}, {c.w, c.h}}));
    }
}

TEST_F(SceneCaptureTest, NoRendererMeansNoPicture) {
    EXPECT_FALSE(SceneCapture::screen());
    EXPECT_FALSE(SceneCapture::frame());
    SceneCapture::install([](int, int) { return std::optional<Texture>(); });
    EXPECT_FALSE(SceneCapture::frame());
}
