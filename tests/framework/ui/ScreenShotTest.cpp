// ScreenShot: the file name, the key, and what happens when the picture cannot be made
// or written. The picture itself comes from the renderer (tests/render).
#include "framework/ui/ScreenShot.h"
#include "engine/app/Camera.h"
#include "engine/app/SceneCapture.h"
#include "framework/ui/AspectUtility.h"
#include "support/EngineFixture.h"
#include <sys/stat.h>

namespace {
class ScreenShotTest : public EngineFixture {
  protected:
    // Uses a small 30 x 20 picture in place of the default 2550 x 3300. Without a camera the
    // object still carries the ScreenShot, which is how the missing camera case is set up.
    ScreenShot* shooter(bool withCamera = true) {
        rt().registerScene("S", [withCamera](Runtime& r) {
            SceneObject* o = r.createObject("Main Camera");
            if (withCamera) o->addComponent<Camera>();
            auto* s = o->addComponent<ScreenShot>();
            s->resWidth = 30;
            s->resHeight = 20;
        });
        rt().loadSceneNow("S");
        return rt().find("Main Camera")->getComponent<ScreenShot>();
    }
    // A renderer that paints the asked size in one colour and remembers the sizes.
    void fakeRenderer() {
        // The callback records each request in the fixture's `asked`, so the tests can count shots
        // as well as check their size. It paints alpha 0 on purpose: an opaque pixel in the
        // written file can then come only from the code that saves the shot.
        SceneCapture::install([this](int w, int h) {
            asked.push_back({float(w), float(h)});
            Texture t(w, h);
            for (int i = 0; i < w * h; ++i) {
                uint8_t* p = &t.pixels[size_t(i) * 4];
                p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 0;
            }
            return std::optional<Texture>(t);
        });
    }
    void pressK() {
        // The press takes effect in the frame that follows, so both belong together.
        Input::press(Key::K);
        frames(1);
    }
    std::vector<Vec2> asked;
};

TEST_F(ScreenShotTest, TheNameHoldsTheDataFolderTheSizeAndTheLocalTime) {
    // Fixes the clock so that the whole name can be compared. The hour, minute and second are
    // single digits to show that each is padded to two places.
    WallClock::set(*WallClock::parseIso8601("2026-12-22T09:05:07"));
    EXPECT_EQ(ScreenShot::ScreenShotName(2550, 3300),
              dataDir.string() + "/screen_2550x3300_2026-12-22_09-05-07.png");
    // Built outside any scene to read the field defaults before something changes them.
    ScreenShot s;
    EXPECT_EQ(s.resWidth, 2550);
    EXPECT_EQ(s.resHeight, 3300);
    EXPECT_FALSE(s.takeHiResShot);
}

TEST_F(ScreenShotTest, TheKeyWritesAnOpaquePictureOfTheAskedSizeAndSaysWhere) {
    WallClock::set(*WallClock::parseIso8601("2026-12-22T10:00:00"));
    fakeRenderer();
    ScreenShot* s = shooter();
    frames(2);
    EXPECT_TRUE(asked.empty()) << "nothing is shot before the key";
    LogCapture log;
    pressK();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Vec2{30, 20}));
    std::string file = dataDir.string() + "/screen_30x20_2026-12-22_10-00-00.png";
    EXPECT_EQ(s->lastFile(), file);
    EXPECT_TRUE(log.contains(Log::Level::Info, "Took screenshot to: " + file)) << log.all();
    auto png = Png::load(file);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 30);
    EXPECT_EQ(png->height, 20);
    EXPECT_EQ(png->at(3, 3)[0], 200);
    EXPECT_EQ(png->at(3, 3)[3], 255);
    EXPECT_FALSE(s->takeHiResShot);
    frames(3);
    EXPECT_EQ(asked.size(), 1u) << "one shot per press";
    // Asks for a shot without the key. The request is served by the next frame, as with the key,
    // hence the frame before the count is read.
    s->TakeHiResShot();
    frames(1);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ScreenShotTest, AShotThatCannotBeMadeOrWrittenIsReportedOnceAndNothingIsClaimed) {
    struct Case {
        const char* what;
        bool renderer, camera, writable;
        const char* error;
    };
    const Case cases[] = {
        {"no renderer in this build", false, true, true, "could not be rendered"},
        {"no camera on its object", true, false, true, "no camera"},
        {"a data folder that cannot be written", true, true, false, "could not write"},
    };
    // Each row breaks one condition and leaves the other two intact, so the message found belongs
    // to that condition. In all of them the last file stays empty and the request flag is dropped;
    // a flag left on would try again each frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        asked.clear();
        Application::setPersistentDataPath(dataDir.string());
        if (c.renderer) fakeRenderer();
        if (!c.writable) {
            // Where the data folder should be, a file stands: nothing can go inside.
            std::filesystem::remove_all(dataDir);
            std::ofstream(dataDir.string()) << "x";
        }
        ScreenShot* s = shooter(c.camera);
        LogCapture log;
        pressK();
        EXPECT_TRUE(log.contains(Log::Level::Error, c.error)) << log.all();
        EXPECT_FALSE(log.contains("Took screenshot")) << log.all();
        EXPECT_EQ(s->lastFile(), "");
        EXPECT_FALSE(s->takeHiResShot);
        // Empties the capture so that the check after the two frames sees new messages alone.
        log.clear();
        frames(2);
        EXPECT_FALSE(log.contains(Log::Level::Error, c.error)) << "said once, not every frame";
        // Removes the folder, or the plain file that took its place, before the next row.
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(ScreenShotTest, TheCamerasAreFittedToTheShotsShapeWhileItIsDrawn) {
    Screen::setSize(1280, 720); // a landscape window: a narrow portrait viewport
    rt().registerScene("W", [](Runtime& r) {
        SceneObject* o = r.createObject("Main Camera");
        o->setTag(Camera::MAIN_TAG);
        o->addComponent<Camera>();
        auto* a = o->addComponent<AspectUtility>();
        a->_wantedAspectRatio = 540.f / 960;
        o->addComponent<ScreenShot>();
    });
    rt().loadSceneNow("W");
    Camera* cam = rt().find("Main Camera")->getComponent<Camera>();
    // A copy, not a reference, since the rectangle changes while the shot is drawn. Its width is
    // 0.5625 / 1.7778 = 0.316, hence the limit of 0.35 below.
    const RectF window = cam->rect;
    ASSERT_LT(window.w, 0.35f);
    RectF during;
    // Reads the viewport from inside the renderer, the one moment when the shot's shape applies;
    // once pressK returns, the window's values are back.
    SceneCapture::install([&](int w, int h) {
        during = cam->rect;
        return std::optional<Texture>(Texture(w, h));
    });
    pressK();
    // 2550 x 3300 is wider than the scene: bars left and right, the full height.
    EXPECT_NEAR(during.w, (540.f / 960) / (2550.f / 3300), 1e-5);
    EXPECT_EQ(during.h, 1);
    EXPECT_EQ(cam->rect.x, window.x);
    EXPECT_EQ(cam->rect.w, window.w);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_NE(rt().find(AspectUtility::BACKGROUND_CAM), nullptr);
}
} // namespace
