/*
 * Shows a timed slide show as a full-screen overlay and reports once whether it ran to its end.
 * open builds the tree, stops game time and activates the root; onUpdate then adds up real time
 * and redraws the countdown, bar and picture. Reaching the full length, closing early and outside
 * destruction all meet in end, which restores game time and calls back. The first caller of end
 * decides the result, so the order of end and destroy matters.
 */
#include "HouseVideoOverlay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include <cmath>

namespace {
// The "video": the six themes one after the other, a second each.
constexpr int SCENES = 6;
// Replaces the first placeholder only: "Reward in {n} s" with n = 5 gives "Reward in 5 s". A text
// without the placeholder comes back unchanged.
std::string fill(std::string s, const std::string& key, const std::string& value) {
    const std::string k = "{" + key + "}";
    if (auto at = s.find(k); at != std::string::npos) s.replace(at, k.size(), value);
    return s;
}
} // namespace

HouseVideoOverlay* HouseVideoOverlay::open(const AdStandInSettings& s,
                                           std::function<void(bool)> onEnded) {
    Runtime& rt = Runtime::instance();
    SceneObject* root = UiKit::overlay(rt, "HouseVideoCanvas", Style::ORDER_HOUSE_VIDEO, true);
    root->setActive(false); // wakes once fully built
    root->setTag(TAG);
    auto* video = root->addComponent<HouseVideoOverlay>();
    video->length = s.videoSeconds;
    video->onEnded = std::move(onEnded);
    // The member's default text serves as the fallback when the settings have none.
    video->countdownText = s.text("ad_video_reward_in", video->countdownText);

    UiKit::card(root, "Backdrop", {0, 0, 540, 960}, Color::rgb(0x10, 0x16, 0x2B), 0);
    // The picture of the moment, on a card in its theme's colour.
    Image* sceneCard = UiKit::card(root, "Scene", {24, 150, 492, 492}, Style::themeColor(1), 32);
    sceneCard->raycastTarget = false;
    video->sceneCard = sceneCard;
    video->scenePicture =
        UiKit::image(sceneCard->sceneObject(), "Picture", {96, 72, 300, 300}, "theme_science");
    UiKit::text(root, "Title", {24, 668, 492, 80},
                s.text("ad_video_title", "Seven themes. Ten questions. How far can you go?"),
                Style::FONT_ANSWER, Style::LABEL_LIGHT, Text::Align::Center, true);
    // The game being advertised, as a video ad ends with its install line.
    SceneObject* app = UiKit::card(root, "App", {24, 772, 492, 96}, Style::CARD, 24)->sceneObject();
    UiKit::image(app, "Icon", {16, 12, 72, 72}, "ic_launcher");
    UiKit::text(app, "Name", {104, 12, 220, 40}, "Marlune Quiz", Style::FONT_ANSWER,
                Style::LABEL_DARK, Text::Align::Left, true);
    UiKit::text(app, "Maker", {104, 50, 220, 32}, "Zelvo Games", Style::FONT_SMALL,
                Style::LABEL_DETAIL, Text::Align::Left);
    UiKit::card(app, "Free", {340, 24, 136, 48}, Style::ANSWER_CORRECT, 24)->raycastTarget = false;
    // Finds the card made just above by its name, so the two names must match.
    UiKit::text(app->findChild("Free"), "Text", {4, 0, 128, 48}, s.text("ad_banner_play", "Play"),
                Style::FONT_LABEL, Style::LABEL_LIGHT, Text::Align::Center, true);

    // The played part of the video, under its picture.
    UiKit::card(root, "Track", {24, 900, 492, 8}, Style::GLASS_TRACK, 4)->raycastTarget = false;
    Image* bar = UiKit::card(root, "Progress", {24, 900, 492, 8}, Style::GOLD, 4);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    bar->setFillAmount(0);
    video->progress = bar;

    // The countdown to the reward, top left; the close control, top right.
    SceneObject* pill =
        UiKit::card(root, "Countdown", {24, 40, 300, 56}, Style::GLASS, 28)->sceneObject();
    video->countdown = UiKit::text(pill, "Text", {12, 0, 276, 56}, "", Style::FONT_LABEL,
                                   Style::LABEL_LIGHT, Text::Align::Center, true);
    UiKit::text(root, "Label", {24, 104, 300, 32}, s.text("ad_label", "Advertisement"),
                Style::FONT_SMALL, Style::LABEL_MUTED, Text::Align::Left);
    Button* close =
        UiKit::textButton(root, "ButtonClose", {396, 40, 120, 56}, Style::CARD_FLOATING, 28,
                          s.text("ad_close", "Close"), Style::FONT_LABEL, Style::LABEL_DARK);
    Ref<HouseVideoOverlay> self(video);
    close->addListener([self] {
        if (auto* v = self.get()) v->close();
    });

    // Saved before the clock is stopped; the other way round, end would restore 0 and the game
    // would stay frozen.
    video->savedScale_ = rt.clock().timeScale();
    rt.clock().setTimeScale(0);
    // Fills in the countdown and picture before the overlay is activated.
    video->draw();
    rt.keepOnLoad(root);
    root->setActive(true);
    return video;
}

void HouseVideoOverlay::draw() {
    // Rounds up, so 4.5 s left reads 5. The small subtraction absorbs floating-point error:
    // 3.0000000001 left reads 3, not 4.
    int left = int(std::ceil(std::max(0.0, length - played_) - 1e-9));
    if (Text* t = countdown.get()) t->text = fill(countdownText, "n", std::to_string(left));
    if (Image* p = progress.get()) p->setFillAmount(float(played_ / length));
    // With a length of 5, 2.5 s played gives scene 3 and so theme 4. At the very end the product
    // is 6, which the minimum holds to 5, the last scene.
    int scene = std::min(SCENES - 1, int(played_ / length * SCENES));
    if (Image* c = sceneCard.get()) c->color = Style::themeColor(scene + 1);
    if (Image* pic = scenePicture.get())
        pic->sprite = Resources::sprite(std::string("theme_") + Style::themeKey(scene + 1));
}

void HouseVideoOverlay::onUpdate() {
    // An update that arrives after the end must not advance or report again.
    if (ended_) return;
    if (Input::getKeyDown(Key::Escape)) {
        close();
        return;
    }
    // Scaled time stands at 0 while the video is up, so only the unscaled delta moves it on.
    played_ += Runtime::instance().clock().unscaledDeltaTime();
    Runtime::instance().requestFrame(); // the video plays on
    // The tolerance lets a sum of frame times that falls a hair short still count as complete.
    // Played time is then set to the exact length, so the last drawing shows 0 and a full bar.
    if (played_ >= length - 1e-9) {
        played_ = length;
        draw();
        // Must precede the destroy: onDestroy calls end(false), which would otherwise report a
        // fully watched video as unwatched.
        end(true);
        if (sceneObject()) Runtime::instance().destroy(sceneObject());
        return;
    }
    draw();
}

void HouseVideoOverlay::close() {
    end(false);
    if (sceneObject()) Runtime::instance().destroy(sceneObject());
}

// Covers removal by other means than close, so game time is restored and the caller is still told.
// After a normal end it does nothing.
void HouseVideoOverlay::onDestroy() {
    end(false);
}

void HouseVideoOverlay::end(bool watched) {
    if (ended_) return;
    // Set before the callback, so a callback that closes or destroys the overlay cannot cause a
    // second report. Game time is also running again by then.
    ended_ = true;
    Runtime::instance().clock().setTimeScale(savedScale_);
    if (onEnded) onEnded(watched);
}
