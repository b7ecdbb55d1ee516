/*
 * Turns pointer events into a button state and a run of click listeners. The handlers set hovered_
 * and pressed_, state() ranks them below interactable_, and tint() works out the colour afresh on
 * each call, so no stored colour can go stale.
 */
#include "engine/ui/Button.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <exception>

// A target that is already set is kept; otherwise an Image wins over a Text on the same object.
void Button::onCreate() {
    if (targetGraphic) return;
    if (auto* img = getComponent<Image>())
        targetGraphic = img;
    else if (auto* txt = getComponent<Text>())
        targetGraphic = txt;
}

// UiEvents skips disabled handlers, so the exit or release may not arrive; without this the button
// could come back still looking pressed.
void Button::onDisable() {
    hovered_ = false;
    pressed_ = false;
}

Button::State Button::state() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Button::tint() const {
    Color c;
    switch (state()) {
    case State::Normal:
        c = colors.normal;
        break;
    case State::Highlighted:
        c = colors.highlighted;
        break;
    case State::Pressed:
        c = colors.pressed;
        break;
    case State::Selected:
        c = colors.selected;
        break;
    case State::Disabled:
        c = colors.disabled;
        break;
    }
    // The multiplier leaves alpha alone and each product is capped at 1: with 2, 0.4 becomes 0.8
    // and 0.7 becomes 1.
    float m = colors.colorMultiplier;
    return {c.r * m > 1 ? 1 : c.r * m, c.g * m > 1 ? 1 : c.g * m, c.b * m > 1 ? 1 : c.b * m, c.a};
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // A listener may load a scene or remove listeners: run a copy.
    auto copy = listeners_;
    for (auto& l : copy) {
        // A failing listener (a help that cannot reach its data) must not end the game.
        try {
            l();
        } catch (const std::exception& e) {
            Log::exception(name() + ": a click listener threw: " + e.what() + "; the game goes on");
        } catch (...) {
            Log::exception(name() + ": a click listener threw; the game goes on");
        }
    }
}

std::string Button::name() const {
    return "Button " + (sceneObject() ? sceneObject()->path() : std::string("(no object)"));
}

void Button::onPointerDown(Vec2) {
    pressed_ = true;
}
void Button::onPointerUp(Vec2) {
    pressed_ = false;
}
void Button::onPointerClick(Vec2) {
    click();
}
void Button::onPointerEnter() {
    hovered_ = true;
}
void Button::onPointerExit() {
    hovered_ = false;
    pressed_ = false;
}
