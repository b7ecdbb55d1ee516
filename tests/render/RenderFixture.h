/*
 * Gives render tests a 540 x 960 canvas with a known background and ways to read what was drawn on
 * it. A test calls scene() to build and load its objects, then render(), which stores the frame
 * that ink() counts in; near() and isBackground() judge single pixels of any frame.
 */
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/FrameRenderer.h"
#include "support/EngineFixture.h"
#include <functional>

// A scene of one full canvas on a known background, built by the test, and helpers
// that read the rendered frame.
class RenderFixture : public EngineFixture {
  protected:
    // Far enough from black that near() at its default tolerance tells them apart: red differs by
    // 10, more than 6.
    static constexpr uint8_t BG[3] = {10, 20, 30};

    // The registered builder keeps a copy of build, but whatever build captured by reference must
    // still be alive whenever the scene loads.
    void scene(std::function<void(SceneObject& canvas)> build) {
        rt().registerScene("RenderTest", [build](Runtime& r) {
            SceneObject* canvas = r.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->setRect(0, 0, 540, 960);
            canvas->addComponent<Image>()->color = Color::rgb(BG[0], BG[1], BG[2]);
            build(*canvas);
        });
        // A failure here leaves only scene(); the calling test carries on.
        ASSERT_TRUE(rt().loadSceneNow("RenderTest"));
    }
    static Image* box(SceneObject& parent, const std::string& name, RectF r, Color c) {
        SceneObject* o = parent.createChild(name);
        o->setRect(r.x, r.y, r.w, r.h);
        auto* img = o->addComponent<Image>();
        img->color = c;
        return img;
    }
    static Text* label(SceneObject& parent, const std::string& name, RectF r,
                       const std::string& text, int size = 30) {
        SceneObject* o = parent.createChild(name);
        o->setRect(r.x, r.y, r.w, r.h);
        auto* t = o->addComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = Color::white();
        return t;
    }
    // The reference is to frame_, so the next call changes what an earlier result shows. A failed
    // render is reported and leaves a default Texture.
    const Texture& render(float scale = 1) {
        auto t = renderCurrentFrame(scale);
        EXPECT_TRUE(t.has_value());
        frame_ = t ? *t : Texture();
        return frame_;
    }
    // Compares red, green and blue; alpha is ignored.
    static bool near(const uint8_t* p, Color c, int tol = 6) {
        return std::abs(p[0] - c.r8()) <= tol && std::abs(p[1] - c.g8()) <= tol &&
               std::abs(p[2] - c.b8()) <= tol;
    }
    static bool isBackground(const uint8_t* p) {
        return near(p, Color::rgb(BG[0], BG[1], BG[2]), 2);
    }
    // Pixels of the rect that differ from the background.
    int ink(RectF r) const {
        // Right and bottom edges are excluded. The rect is in frame pixels, which equal canvas
        // units only at scale 1.
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.h); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x)
                if (!isBackground(frame_.at(x, y))) ++n;
        return n;
    }
    Texture frame_;
};
