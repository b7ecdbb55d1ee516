/*
 * Checks the colour a button really draws with in each state, by reading back one rendered pixel.
 * The set-up builds one button whose state tints and face colour differ; the tests then drive it
 * through pointer events or setInteractable and render again. The tint is multiplied into the
 * colour of the target graphic, channel by channel, and that graphic may belong to another object.
 */
#include "engine/ui/UiEvents.h"
#include "render/RenderFixture.h"

namespace {
class ButtonTintTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        scene([this](SceneObject& canvas) {
            // The face covers x 100 to 440 and y 400 to 480, so the point (270, 440) used
            // throughout is its centre.
            Image* face = box(canvas, "Button", {100, 400, 340, 80}, Color::rgb(255, 255, 255));
            button = face->sceneObject()->addComponent<Button>();
            button->colors.normal = Color::rgb(255, 255, 255);
            button->colors.highlighted = Color::rgb(255, 200, 0);
            button->colors.pressed = Color::rgb(0, 160, 0);
            button->colors.disabled = Color::rgb(128, 128, 128);
            // The face itself is tinted too: the tint multiplies into it.
            face->color = Color::rgb(255, 255, 128);
        });
    }
    // Renders anew on each call, so it shows the state at that moment.
    const uint8_t* centre() { return render().at(270, 440); }
    // Set inside the scene callback and owned by its scene object; it is valid as long as that
    // scene is.
    Button* button = nullptr;
};

TEST_F(ButtonTintTest, EachStateMultipliesItsTintIntoTheFace) {
    EXPECT_TRUE(near(centre(), Color::rgb(255, 255, 128))) << "normal";

    UiEvents::pointerMove({270, 440});
    ASSERT_EQ(button->state(), Button::State::Highlighted);
    EXPECT_TRUE(near(centre(), Color::rgb(255, 200, 0))) << "highlighted";

    UiEvents::pointerDown({270, 440});
    ASSERT_EQ(button->state(), Button::State::Pressed);
    EXPECT_TRUE(near(centre(), Color::rgb(0, 160, 0))) << "pressed";

    UiEvents::pointerUp({270, 440});
    // Releasing leaves the pointer over the button, so it has to move off before the normal tint
    // can return.
    UiEvents::pointerMove({10, 10});
    EXPECT_TRUE(near(centre(), Color::rgb(255, 255, 128))) << "normal again";

    button->setInteractable(false);
    // Blue is 128 * 128 / 255, about 64; red and green stay at 128 because the face has them at
    // full.
    EXPECT_TRUE(near(centre(), Color::rgb(128, 128, 64))) << "disabled";
}

TEST_F(ButtonTintTest, TintReachesATargetGraphicOnAnotherObject) {
    SceneObject* canvas = rt().find("Canvas");
    // The badge spans 20 to 60 both ways, so (40, 40) is its centre and clear of the button.
    Image* other = box(*canvas, "Badge", {20, 20, 40, 40}, Color::white());
    button->targetGraphic = other;
    button->setInteractable(false);
    const Texture& f = render();
    EXPECT_TRUE(near(f.at(40, 40), Color::rgb(128, 128, 128)));
    // The button is disabled, yet its own face keeps its untinted colour.
    EXPECT_TRUE(near(f.at(270, 440), Color::rgb(255, 255, 128)))
        << "the face is no longer the target";
}
} // namespace
