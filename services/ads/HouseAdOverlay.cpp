/*
 * Shows a full-screen house advertisement and stops game time for as long as it is up. open()
 * builds the tree inactive, saves the time scale, sets it to zero and activates the root;
 * onUpdate() then counts real time until the close control may appear. However the overlay goes,
 * by the control, the back key or the destruction of its object, the path leads through finish(),
 * which restores the clock and reports the closing once.
 */
#include "HouseAdOverlay.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

namespace {
Text* addText(SceneObject* parent, const std::string& name, RectF r, const std::string& s, int size,
              Color c, bool bold = false) {
    return UiKit::text(parent, name, r, s, size, c, Text::Align::Center, bold);
}

Button* addButton(SceneObject* parent, const std::string& name, RectF r, Color bg,
                  const std::string& label, Color fg) {
    return UiKit::textButton(parent, name, r, bg, r.h / 2, label, Style::FONT_ANSWER, fg);
}
} // namespace

HouseAdOverlay* HouseAdOverlay::open(const AdStandInSettings& s, const std::string& network,
                                     std::function<void()> onClosed,
                                     std::function<void()> onClicked) {
    Runtime& rt = Runtime::instance();
    SceneObject* root = UiKit::overlay(rt, "HouseAdCanvas", Style::ORDER_HOUSE_AD, true);
    root->setActive(false); // wakes once fully built
    root->setTag(TAG);
    auto* overlay = root->addComponent<HouseAdOverlay>();
    overlay->closeDelay = s.closeDelaySeconds;
    overlay->onClosed = std::move(onClosed);
    overlay->onClicked = std::move(onClicked);
    overlay->clickUrl = s.clickUrl;

    // The backdrop catches every tap.
    UiKit::card(root, "Backdrop", {0, 0, 540, 960}, Style::BACKGROUND_TOP, 0);

    SceneObject* card =
        UiKit::card(root, "Card", {40, 200, 460, 520}, Style::CARD, 24)->sceneObject();
    addText(card, "Title", {24, 40, 412, 80}, s.text("ad_house_title", "More games for you"),
            Style::FONT_QUESTION, Style::LABEL_DARK, true);
    addText(card, "Text", {24, 140, 412, 160},
            s.text("ad_house_text", "Discover our other free games and keep the fun going!"),
            Style::FONT_ANSWER, Style::LABEL_DARK);
    addText(card, "Maker", {24, 300, 412, 40}, "Zelvo Games", Style::FONT_LABEL, Style::THEME_ALL,
            true);
    // The player reads that this is an advertisement; which stand-in network showed it
    // is kept on the overlay (network), not shown.
    addText(card, "Network", {24, 470, 412, 30}, s.text("ad_label", "Advertisement"),
            Style::FONT_SMALL, Style::LABEL_FAINT);
    overlay->network = network;
    Button* see = addButton(card, "ButtonSeeGames", {80, 360, 300, 72}, Style::ANSWER_CORRECT,
                            s.text("my_apps", "More games"), Style::LABEL_LIGHT);
    Ref<HouseAdOverlay> self(overlay);
    see->addListener([self] {
        if (auto* o = self.get()) o->click();
    });

    Button* close = addButton(root, "ButtonClose", {396, 40, 120, 64}, Style::CARD_FLOATING,
                              s.text("ad_close", "Close"), Style::LABEL_DARK);
    close->addListener([self] {
        if (auto* o = self.get()) o->close();
    });
    // Hidden at first; onUpdate() reads this active state both as "may be closed" and as "stop
    // counting".
    close->sceneObject()->setActive(false);
    overlay->closeButton = close->sceneObject();

    // Read before the clock is stopped, because finish() puts this value back; read afterwards it
    // would be 0 and the game would stay frozen.
    overlay->savedScale_ = rt.clock().timeScale();
    rt.clock().setTimeScale(0);
    rt.keepOnLoad(root);
    root->setActive(true);
    return overlay;
}

// Counts unscaled time, since the scale is 0 here and scaled time would not advance. The key is
// tested before the control is activated, so a press in the very frame the control appears does
// not close the overlay. With closeDelay 3, the first update that brings shownFor_ to 3 or more
// shows it.
void HouseAdOverlay::onUpdate() {
    shownFor_ += Runtime::instance().clock().unscaledDeltaTime();
    SceneObject* c = closeButton.get();
    if (!c) return;
    // The back key closes it as the close control does, and only once that shows.
    if (c->activeSelf() && Input::getKeyDown(Key::Escape)) {
        close();
        return;
    }
    if (!c->activeSelf() && shownFor_ >= closeDelay) c->setActive(true);
    if (!c->activeSelf()) Runtime::instance().requestFrame(); // counting to the close control
}

// A click leaves the overlay open. onClicked may be null, as it is for the ad a banner opens, and
// an empty clickUrl opens nothing.
void HouseAdOverlay::click() {
    if (onClicked) onClicked();
    if (!clickUrl.empty()) Application::openURL(clickUrl);
}

void HouseAdOverlay::close() {
    finish();
    if (sceneObject()) Runtime::instance().destroy(sceneObject());
}

// Covers an overlay destroyed by something other than close(); after close() the call finds
// finished_ set and does nothing.
void HouseAdOverlay::onDestroy() {
    finish();
}

// The flag goes up first, so an onClosed that leads back here cannot run twice. The time scale is
// restored before onClosed, which therefore already sees the game's own speed.
void HouseAdOverlay::finish() {
    if (finished_) return;
    finished_ = true;
    Runtime::instance().clock().setTimeScale(savedScale_);
    if (onClosed) onClosed();
}
