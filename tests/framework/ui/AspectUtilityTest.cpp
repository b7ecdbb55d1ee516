// AspectUtility: the viewport for a screen of any shape, the border camera, the static
// values in screen pixels, and a camera that is missing.
#include "framework/ui/AspectUtility.h"
#include "engine/app/Camera.h"
#include "engine/app/FrameLayout.h"
#include "support/EngineFixture.h"

namespace {
// The scene builder hands this colour to the component; the tests then look for it on the border
// camera and in the first fill of the frame layout.
const Color BORDER = Color::rgb(0x1F, 0x2A, 0x4D);

class AspectUtilityTest : public EngineFixture {
  protected:
    // A scene whose camera keeps `wanted`; the utility sits on the camera's object or,
    // with `apart`, on an object of its own (it then finds the main camera).
    Camera* scene(float wanted, bool apart = false) {
        rt().registerScene("S", [wanted, apart](Runtime& r) {
            SceneObject* cam = r.createObject("Main Camera");
            cam->setTag(Camera::MAIN_TAG);
            cam->addComponent<Camera>();
            SceneObject* host = apart ? r.createObject("Fitter") : cam;
            auto* a = host->addComponent<AspectUtility>();
            a->_wantedAspectRatio = wanted;
            a->colorFons = BORDER;
        });
        rt().loadSceneNow("S");
        return rt().find("Main Camera")->getComponent<Camera>();
    }
};

TEST_F(AspectUtilityTest, TheViewportKeepsTheWantedRatioWithBarsWhereTheScreenIsTooLarge) {
    struct Case {
        const char* what;
        int w, h;
        float wanted;
        RectF view;
        bool border;
    };
    // The rectangles are fractions of the screen. At 1920 x 1080 the screen ratio is 1.7778, so
    // the width shrinks to 1.3333 / 1.7778 = 0.75 and x = (1 - 0.75) / 2 = 0.125. At 1080 x 1920
    // the ratio 0.5625 is below the wanted one, so the height shrinks instead: 0.5625 / 1.3333 =
    // 0.421875, with y = (1 - 0.421875) / 2 = 0.2890625.
    const Case cases[] = {
        {"4/3 on 16:9: bars left and right", 1920, 1080, 4.f / 3, {0.125f, 0, 0.75f, 1}, true},
        {"4/3 on a portrait phone: bars top and bottom",
         1080,
         1920,
         4.f / 3,
         {0, 0.2890625f, 1, 0.421875f},
         true},
        {"equal to two decimals: the whole screen", 1333, 1000, 4.f / 3, {0, 0, 1, 1}, false},
        {"1.34 is not 1.33: thin bars",
         1340,
         1000,
         4.f / 3,
         {(1 - 1.3333333f / 1.34f) / 2, 0, 1.3333333f / 1.34f, 1},
         true},
        {"the game's portrait frame on a landscape window",
         1280,
         720,
         540.f / 960,
         {(1 - 0.5625f / 1.7777778f) / 2, 0, 0.5625f / 1.7777778f, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share the scene name and the border camera's name, so one row's objects must not be
        // found by the next. The size is set before the load because the viewport is checked
        // without running a frame.
        resetProcessState();
        Screen::setSize(c.w, c.h);
        Camera* cam = scene(c.wanted);
        EXPECT_NEAR(cam->rect.x, c.view.x, 1e-5);
        EXPECT_NEAR(cam->rect.y, c.view.y, 1e-5);
        EXPECT_NEAR(cam->rect.w, c.view.w, 1e-5);
        EXPECT_NEAR(cam->rect.h, c.view.h, 1e-5);
        SceneObject* bg = rt().find(AspectUtility::BACKGROUND_CAM);
        // A mismatch ends the whole test here, so a null bg on the next line can just mean a row
        // that expects no border.
        ASSERT_EQ(bg != nullptr, c.border);
        if (!bg) continue;
        Camera* bc = bg->getComponent<Camera>();
        ASSERT_NE(bc, nullptr);
        // This is -2^31, which a float holds exactly, so an exact comparison works. It sorts the
        // border camera ahead of the scene's camera.
        EXPECT_EQ(bc->depth, -2147483648.f);
        EXPECT_EQ(bc->clearFlags, Camera::ClearFlags::SolidColor);
        EXPECT_EQ(bc->backgroundColor, BORDER);
        EXPECT_EQ(bc->cullingMask, 0);
        // The border camera is drawn first; the scene is fitted in the main viewport.
        EXPECT_EQ(Camera::allCameras().front(), bc);
    }
}

TEST_F(AspectUtilityTest, TheStaticValuesAreInScreenPixels) {
    Screen::setSize(1920, 1080);
    scene(4.f / 3);
    EXPECT_EQ(AspectUtility::screenWidth(), 1440);
    EXPECT_EQ(AspectUtility::screenHeight(), 1080);
    EXPECT_EQ(AspectUtility::xOffset(), 240);
    EXPECT_EQ(AspectUtility::yOffset(), 0);
    RectF r = AspectUtility::screenRect();
    EXPECT_FLOAT_EQ(r.x, 240);
    EXPECT_FLOAT_EQ(r.w, 1440);
    EXPECT_FLOAT_EQ(r.h, 1080);
    // mousePosition counts from the viewport's lower left corner and may be negative: x = 100 -
    // 240 = -140, y = 1080 - 80 = 1000. guiMousePosition counts from the top left of the screen
    // and is clamped to the viewport: 100 is raised to 240, and 1900 below is lowered to 240 +
    // 1440 = 1680.
    Input::setPointer({100, 80}, 1080); // in the left bar, 80 px from the top
    EXPECT_EQ(AspectUtility::mousePosition(), (Vec2{-140, 1000}));
    EXPECT_EQ(AspectUtility::guiMousePosition(), (Vec2{240, 80}));
    Input::setPointer({1900, 500}, 1080);
    EXPECT_EQ(AspectUtility::guiMousePosition(), (Vec2{1680, 500}));
}

TEST_F(AspectUtilityTest, AResizedScreenIsFittedAgainAndTheBorderGoesWhenItIsNotNeeded) {
    Screen::setSize(1920, 1080);
    Camera* cam = scene(4.f / 3, /*apart=*/true);
    ASSERT_NE(rt().find(AspectUtility::BACKGROUND_CAM), nullptr);
    // 800 / 600 is already 4/3, so one frame later the viewport is the full screen. 600 / 800 =
    // 0.75 then needs bars above and below, which brings a border camera back.
    Screen::setSize(800, 600);
    frames(1);
    EXPECT_EQ(cam->rect.x, 0);
    EXPECT_EQ(cam->rect.w, 1);
    EXPECT_EQ(rt().find(AspectUtility::BACKGROUND_CAM), nullptr);
    Screen::setSize(600, 800);
    frames(1);
    EXPECT_GT(cam->rect.y, 0);
    EXPECT_NE(rt().find(AspectUtility::BACKGROUND_CAM), nullptr);
}

TEST_F(AspectUtilityTest, WithoutACameraItSaysSoAndChangesNothing) {
    // Capturing starts before the load because the error is logged during it.
    LogCapture log;
    rt().registerScene("N", [](Runtime& r) {
        r.createObject("Fitter")->addComponent<AspectUtility>()->_wantedAspectRatio = 2;
    });
    rt().loadSceneNow("N");
    EXPECT_TRUE(log.contains(Log::Level::Error, "No camera available")) << log.all();
    EXPECT_EQ(AspectUtility::cam.get(), nullptr);
    // The ratio of 2 set on the component does not reach the static value when no camera is found;
    // it stays at 4/3.
    EXPECT_FLOAT_EQ(AspectUtility::wantedAspectRatio, 1.3333333f);
    EXPECT_EQ(rt().find(AspectUtility::BACKGROUND_CAM), nullptr);
    frames(2);
    AspectUtility::SetCamera(); // nothing to fit: no error, nothing made
    EXPECT_EQ(rt().find(AspectUtility::BACKGROUND_CAM), nullptr);
}

TEST_F(AspectUtilityTest, TheFrameLayoutFitsTheCanvasInTheViewportAndPaintsTheBorderFirst) {
    Screen::setSize(1920, 1080);
    Camera* cam = scene(4.f / 3);
    cam->backgroundColor = Color::rgb(1, 2, 3);
    FrameLayout box = FrameLayout::of(1920, 1080);
    ASSERT_EQ(box.fills.size(), 2u);
    EXPECT_EQ(box.fills[0].color, BORDER);
    EXPECT_EQ(box.fills[0].w, 1920);
    EXPECT_EQ(box.fills[1].x, 240);
    EXPECT_EQ(box.fills[1].w, 1440);
    EXPECT_EQ(box.fills[1].color, Color::rgb(1, 2, 3));
    // 540 x 960 in 1440 x 1080: the height decides.
    EXPECT_FLOAT_EQ(box.scale, 1.125f);
    EXPECT_EQ(box.h, 1080);
    // 540 x 1.125 = 607.5 is rounded to 608. The 832 pixels left over in the viewport are halved,
    // so x = 240 + 416 = 656.
    EXPECT_EQ(box.w, 608);
    EXPECT_EQ(box.x, 240 + (1440 - 608) / 2);
    Vec2 c = box.toCanvas(box.x + 1.125f * 270, 1.125f * 480);
    EXPECT_NEAR(c.x, 270, 1e-3);
    EXPECT_NEAR(c.y, 480, 1e-3);
}
} // namespace
