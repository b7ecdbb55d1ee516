/*
 * Checks the drawn frame by sampling its pixels: when it is redrawn, how canvas units map to
 * pixels, how pictures fill their rects and what a failed picture leaves behind. Each test builds
 * its scene through the fixture's scene() and box(), draws it, then compares colours with near()
 * and isBackground(). The redraw test drives the shared FrameRenderer itself, because it needs
 * lastRedrew() after each call; the others draw through render(), except the last, which goes
 * through a script's shot command and reads the PNG back.
 */
#include "frontends/headless/ScriptRunner.h"
#include "render/RenderFixture.h"
#include <sstream>

namespace {
class FrameRendererTest : public RenderFixture {
  protected:
    // Writes the content under the test's data folder and returns a sprite that merely points at
    // it. Nothing is decoded here, so a broken file gets through.
    std::shared_ptr<Sprite> spriteFile(const std::string& name, const std::string& content) {
        auto path = dataDir / name;
        std::filesystem::create_directories(dataDir);
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before anything opens it.
        std::ofstream(path, std::ios::binary) << content;
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->path = path.string();
        return s;
    }
};

TEST_F(FrameRendererTest, AnUnchangedSceneIsNotDrawnAgain) {
    Image* img = nullptr;
    scene([&](SceneObject& canvas) {
        img = box(canvas, "Box", {10, 10, 50, 50}, Color::rgb(200, 0, 0));
    });
    FrameRenderer& r = FrameRenderer::shared();
    r.render(1);
    EXPECT_TRUE(r.lastRedrew());
    ASSERT_NE(FrameCapture::last(), nullptr);
    EXPECT_EQ(FrameCapture::last()->width, 540);
    EXPECT_EQ(FrameCapture::last()->height, 960);
    // Frames pass with no visible change, so the next render at the same scale must keep the old
    // picture.
    frames(3);
    r.render(1);
    EXPECT_FALSE(r.lastRedrew());
    img->color = Color::rgb(0, 200, 0);
    r.render(1);
    EXPECT_TRUE(r.lastRedrew());
    EXPECT_TRUE(near(FrameCapture::last()->at(30, 30), Color::rgb(0, 200, 0)));
    // A move alone, with the colour untouched, must count as a change too.
    img->sceneObject()->position.x = 100;
    r.render(1);
    EXPECT_TRUE(r.lastRedrew());
    r.render(0.5f);
    EXPECT_TRUE(r.lastRedrew()) << "a new scale is a new frame";
    EXPECT_EQ(FrameCapture::last()->width, 270);
}

TEST_F(FrameRendererTest, ScaleMapsTheCanvasOntoTheFrame) {
    scene([&](SceneObject& canvas) {
        box(canvas, "Box", {100, 200, 100, 100}, Color::rgb(200, 0, 0));
    });
    const Texture& f = render(2);
    ASSERT_EQ(f.width, 1080);
    ASSERT_EQ(f.height, 1920);
    // At scale 2 the box covers x 200 to 400 and y 400 to 600: the first two points lie just
    // inside opposite corners, and x 402 is just past the right edge.
    EXPECT_TRUE(near(f.at(201, 401), Color::rgb(200, 0, 0)));
    EXPECT_TRUE(near(f.at(398, 598), Color::rgb(200, 0, 0)));
    EXPECT_TRUE(isBackground(f.at(402, 500)));
}

TEST_F(FrameRendererTest, RoundedCardsLeaveTheirCornersOut) {
    scene([&](SceneObject& canvas) {
        box(canvas, "Card", {100, 100, 200, 100}, Color::white())->cornerRadius = 24;
    });
    const Texture& f = render();
    // The corner arc is centred at 124,124, and 101,101 is about 32.5 away from it, beyond the
    // radius of 24. At 124,101 the straight top edge begins.
    EXPECT_TRUE(isBackground(f.at(101, 101)));
    EXPECT_TRUE(isBackground(f.at(298, 198)));
    EXPECT_TRUE(near(f.at(124, 101), Color::white()));
    EXPECT_TRUE(near(f.at(200, 150), Color::white()));
}

TEST_F(FrameRendererTest, SvgSpritesAreDrawnAtTheirSizeAndTinted) {
    auto svg = spriteFile(
        "dot.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
        "<rect width='10' height='10' fill='#ffffff'/><rect width='5' height='10' "
        "fill='#000000'/></svg>");
    scene([&](SceneObject& canvas) {
        Image* img = box(canvas, "Pic", {100, 100, 200, 200}, Color::rgb(255, 0, 0));
        img->sprite = svg;
    });
    const Texture& f = render();
    // The picture grows 20 times, so its black half fills x 100 to 200 and its white half x 200 to
    // 300. The tint multiplies: white turns red, black stays black.
    EXPECT_TRUE(near(f.at(250, 200), Color::rgb(255, 0, 0))) << "white picture times red";
    EXPECT_TRUE(near(f.at(150, 200), Color::rgb(0, 0, 0)));
    EXPECT_TRUE(isBackground(f.at(301, 200)));
}

TEST_F(FrameRendererTest, SlicedPicturesKeepTheirCorners) {
    // A 30 x 30 picture: black 10-unit border, white centre, transparent top-left corner.
    auto svg = spriteFile(
        "frame.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30' viewBox='0 0 30 30'>"
        "<rect x='10' y='0' width='20' height='30' fill='#000'/>"
        "<rect x='0' y='10' width='10' height='20' fill='#000'/>"
        "<rect x='10' y='10' width='10' height='10' fill='#fff'/></svg>");
    // With 10 kept on each side, the centre slice has to fill x 110 to 390 and y 110 to 180.
    svg->border = 10;
    scene([&](SceneObject& canvas) {
        Image* img = box(canvas, "Card", {100, 100, 300, 90}, Color::white());
        img->sprite = svg;
        img->type = Image::Type::Sliced;
    });
    const Texture& f = render();
    EXPECT_TRUE(isBackground(f.at(104, 104))) << "the corner keeps its size";
    // Stretched as a whole, the picture's transparent corner would be 100 wide and 30 high, and
    // this point would show the background.
    EXPECT_TRUE(near(f.at(115, 104), Color::black())) << "top edge";
    EXPECT_TRUE(near(f.at(104, 150), Color::black())) << "left edge";
    EXPECT_TRUE(near(f.at(250, 145), Color::white())) << "the centre stretches";
    EXPECT_TRUE(near(f.at(395, 185), Color::black())) << "bottom-right corner";
}

TEST_F(FrameRendererTest, BadPicturesFailCleanly) {
    LogCapture log;
    auto garbage = spriteFile("broken.png", "this is not an image");
    auto missing = std::make_shared<Sprite>();
    missing->name = "missing";
    missing->path = (dataDir / "nothing.svg").string();
    auto empty = std::make_shared<Sprite>();
    empty->name = "empty";
    // A default-built texture, so this sprite fails with no file involved.
    empty->texture = std::make_shared<Texture>();
    scene([&](SceneObject& canvas) {
        box(canvas, "A", {0, 0, 100, 100}, Color::white())->sprite = garbage;
        box(canvas, "B", {100, 0, 100, 100}, Color::white())->sprite = missing;
        box(canvas, "C", {200, 0, 100, 100}, Color::white())->sprite = empty;
        Image* sliced = box(canvas, "D", {300, 0, 100, 100}, Color::white());
        sliced->sprite = garbage;
        sliced->type = Image::Type::Sliced;
        // A and D share this sprite, so both see the border. D sends the same broken file through
        // the sliced type.
        garbage->border = 10;
        box(canvas, "Ok", {0, 200, 100, 100}, Color::rgb(0, 200, 0));
    });
    const Texture& f = render();
    EXPECT_TRUE(isBackground(f.at(50, 50)));
    EXPECT_TRUE(near(f.at(50, 250), Color::rgb(0, 200, 0))) << "the rest of the frame is drawn";
    EXPECT_TRUE(log.contains(Log::Level::Error, "broken.png"));
    // The file is called nothing.svg, so this looks for the sprite's name.
    EXPECT_TRUE(log.contains(Log::Level::Error, "missing"));
    EXPECT_TRUE(log.contains(Log::Level::Error, "empty"));
}

TEST_F(FrameRendererTest, RunTimeTexturesAreScaledIntoTheirRect) {
    auto tex = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = tex->at(x, y);
            // Left column blue, right column red.
            p[0] = x ? 255 : 0;
            p[1] = 0;
            p[2] = x ? 0 : 255;
            p[3] = 255;
        }
    auto s = std::make_shared<Sprite>();
    s->name = "notice";
    s->texture = tex;
    scene([&](SceneObject& canvas) {
        box(canvas, "Notice", {100, 100, 200, 100}, Color::white())->sprite = s;
    });
    const Texture& f = render();
    // Each texel column spans 100 pixels. Sampling 10 from the outer edges, with a bound of 200,
    // leaves room for smoothing where the columns meet.
    EXPECT_GT(f.at(290, 150)[0], 200);
    EXPECT_GT(f.at(110, 150)[2], 200);
}

TEST_F(FrameRendererTest, ShotWritesTheFrameAsPng) {
    scene([&](SceneObject& canvas) {
        box(canvas, "Box", {0, 0, 540, 100}, Color::rgb(0, 0, 255));
    });
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    // The shot command gets its pixels from this callback, so it is set before the script runs.
    runner.setRenderer([] { return renderCurrentFrame(); });
    std::string file = (dataDir / "shot.png").string();
    ASSERT_TRUE(runner.execute("shot " + file)) << runner.lastError();
    auto png = Png::load(file);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 540);
    EXPECT_EQ(png->height, 960);
    EXPECT_TRUE(near(png->at(10, 10), Color::rgb(0, 0, 255)));
    EXPECT_TRUE(isBackground(png->at(10, 500)));
}
} // namespace
