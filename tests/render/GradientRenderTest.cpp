// The software renderer draws meshes with vertex colours (a Gradient), and the scene as
// the cameras see it at any size, border included.
#include "engine/app/Camera.h"
#include "engine/app/FrameLayout.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "render/RenderFixture.h"
#include <set>

namespace {
// Adds a canvas filled by one gradient to the fixture, so that a sample at any pixel reads the
// gradient and not the plain background.
class GradientRenderTest : public RenderFixture {
  protected:
    // The returned pointer belongs to the loaded scene: use it to change the gradient between
    // renders, and not after another scene has replaced this one.
    Gradient* fullGradient(Color32 start, Color32 end) {
        Gradient* g = nullptr;
        scene([&](SceneObject& canvas) {
            Image* img = box(canvas, "Bg", {0, 0, 540, 960}, Color::white());
            g = img->sceneObject()->addComponent<Gradient>();
            g->StartColor = start;
            g->EndColor = end;
        });
        return g;
    }
};

TEST_F(GradientRenderTest, AVerticalGradientRunsSmoothlyFromTopToBottomWithNoSeam) {
    fullGradient({200, 0, 0, 255}, {0, 0, 200, 255});
    const Texture& f = render();
    EXPECT_TRUE(near(f.at(270, 0), Color::rgb(200, 0, 0), 2));
    EXPECT_TRUE(near(f.at(270, 959), Color::rgb(0, 0, 200), 2));
    // Halfway down, each channel is halfway too: 200 falls to 100 in red while blue climbs from 0
    // to 100.
    EXPECT_TRUE(near(f.at(270, 480), Color::rgb(100, 0, 100), 2));
    for (int y = 1; y < 960; ++y) {
        // Red loses 200 levels over 960 rows, about 0.2 a row, so it may never rise and never drop
        // by more than 1 at once.
        ASSERT_LE(f.at(100, y)[0], f.at(100, y - 1)[0]) << "row " << y;
        ASSERT_LE(std::abs(f.at(100, y)[0] - f.at(100, y - 1)[0]), 1) << "a step at row " << y;
    }
    // Every row is one colour: the two triangles meet without a visible diagonal.
    for (int y : {1, 200, 479, 700, 958})
        for (int x = 1; x < 540; ++x)
            ASSERT_LE(std::abs(f.at(x, y)[0] - f.at(0, y)[0]), 1) << x << "," << y;
}

TEST_F(GradientRenderTest, ATranslucentMeshIsBlendedOnceAlongItsDiagonal) {
    fullGradient({255, 255, 255, 128}, {255, 255, 255, 128});
    const Texture& f = render();
    // 128 of white over the background: the same everywhere, the diagonal included.
    int want = f.at(5, 5)[0];
    // For red this is (255 * 128 + 10 * 127) / 255 = 132. A pixel blended twice would reach about
    // 194, so a doubled diagonal stands out clearly.
    EXPECT_NEAR(want, (255 * 128 + BG[0] * 127) / 255, 2);
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 540; x += 3)
            ASSERT_EQ(f.at(x, y)[0], want) << x << "," << y;
}

TEST_F(GradientRenderTest, ChangingTheGradientRedrawsTheFrame) {
    Gradient* g = fullGradient({0, 0, 0, 255}, {0, 0, 0, 255});
    FrameRenderer& r = FrameRenderer::shared();
    r.render(1);
    // The second call finds nothing changed, which gives the colour and type changes below a
    // settled frame to start from.
    r.render(1);
    EXPECT_FALSE(r.lastRedrew());
    g->StartColor = {0, 255, 0, 255};
    r.render(1);
    EXPECT_TRUE(r.lastRedrew());
    g->GradientType = Gradient::Type::Horizontal;
    r.render(1);
    EXPECT_TRUE(r.lastRedrew());
    const Texture& f = render();
    // Green falls from 255 to 0 across 540 pixels: about 254 at x 2 and about 1 at x 537.
    EXPECT_GT(f.at(2, 480)[1], 240); // horizontal: the start is on the left
    EXPECT_LT(f.at(537, 480)[1], 10);
}

TEST_F(GradientRenderTest, EveryScreenDrawsItsBackgroundAsOneGradientGraphic) {
    rt().registerScene("Kit", [](Runtime& r) { UiKit::screen(r, "Canvas"); });
    ASSERT_TRUE(rt().loadSceneNow("Kit"));
    SceneObject* bg = rt().find("Canvas/Background");
    ASSERT_NE(bg, nullptr);
    // No children and a single Graphic: the background may not be built from stacked strips.
    EXPECT_TRUE(bg->children().empty());
    EXPECT_EQ(bg->getComponents<Graphic>().size(), 1u);
    ASSERT_NE(bg->getComponent<Gradient>(), nullptr);
    const Texture& f = render();
    EXPECT_TRUE(near(f.at(270, 0), Style::BACKGROUND_TOP, 1));
    EXPECT_TRUE(near(f.at(270, 959), Style::BACKGROUND_BOTTOM, 1));
    // Collects the distinct blue levels down one column; a background in a few flat bands would
    // give only a few.
    std::set<int> blues;
    for (int y = 0; y < 960; ++y)
        blues.insert(f.at(10, y)[2]);
    EXPECT_GE(blues.size(), 30u) << "one level of blue for each step, not bands";
}

TEST_F(GradientRenderTest, AWideScreenShowsThePortraitFrameWithTheBorderBesideIt) {
    Screen::setSize(1280, 720);
    rt().registerScene("Kit", [](Runtime& r) { UiKit::screen(r, "Canvas"); });
    ASSERT_TRUE(rt().loadSceneNow("Kit"));
    ASSERT_NE(rt().find("BackgroundCam"), nullptr);
    auto shot = renderScene(1280, 720, FrameRenderer::shared());
    ASSERT_TRUE(shot.has_value());
    FrameLayout box = FrameLayout::of(1280, 720);
    // The portrait frame keeps 540 : 960 at full height, so its width is 720 * 540 / 960 = 405.
    EXPECT_EQ(box.h, 720);
    EXPECT_EQ(box.w, 405);
    // Both outer edges, a point inside the left border and one just beyond each side of the frame;
    // tolerance 0 demands the exact border colour.
    for (int x : {0, 100, box.x - 2, box.x + box.w + 1, 1279})
        EXPECT_TRUE(near(shot->at(x, 360), Style::BACKGROUND_BORDER, 0)) << x;
    EXPECT_TRUE(near(shot->at(640, 719), Style::BACKGROUND_BOTTOM, 2));
    // Guards the check above: if the two colours were alike, a border drawn over the frame would
    // pass it.
    EXPECT_FALSE(near(shot->at(640, 719), Style::BACKGROUND_BORDER, 4));
}
} // namespace
