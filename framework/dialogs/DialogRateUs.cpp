/*
 * Decides at a start whether to ask the player for a rating, and builds the dialog that asks.
 * onStart() updates the stored launch count, then goes through its conditions: enough launches,
 * enough time since the first one, and no other dialog in this scene start. That last condition
 * uses DialogNotification::shaMostrat, so the notice dialog must have made its choice before.
 * build() has to set body before onStart() can open anything.
 */
#include "DialogRateUs.h"
#include "DialogFrame.h"
#include "DialogNotification.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include <chrono>

int64_t DialogRateUs::GetCurrentUnixTimestampMillis() {
    using namespace std::chrono;
    // The value is in whole seconds, both where saveFirtsLaunch() stores it and where onStart()
    // compares it.
    return duration_cast<seconds>(WallClock::now().time_since_epoch()).count();
}

bool DialogRateUs::isDontShowAgain() {
    return Prefs::getInt(DONT_SHOW_AGAIN, 0) == 1;
}
void DialogRateUs::dontShowAgain() {
    Prefs::setInt(DONT_SHOW_AGAIN, 1);
}
int32_t DialogRateUs::getLaunchCount() {
    return Prefs::getInt(LAUNCH_COUNT, 0);
}
void DialogRateUs::saveLaunchCount(int32_t count) {
    Prefs::setInt(LAUNCH_COUNT, count);
}
float DialogRateUs::getFirtsLaunch() {
    return Prefs::getFloat(FIRST_LAUNCH, 0);
}
void DialogRateUs::saveFirtsLaunch() {
    // Stored as a 32-bit float, as the key always held it: 128-second steps today.
    Prefs::setFloat(FIRST_LAUNCH, float(GetCurrentUnixTimestampMillis()));
}

void DialogRateUs::onStart() {
    if (isDontShowAgain()) return;
    saveLaunchCount(upLaunchCount());
    // Zero stands for "not recorded yet", so the time is written once and later launches keep it.
    if (getFirtsLaunch() == 0) saveFirtsLaunch();
    if (getLaunchCount() < LAUNCH_UNTIL_PROMPT) return;
    float first = getFirtsLaunch();
    float limit = first + float(daysToMilis());
    // Cast to float like the stored time, so both sides of the comparison are rounded alike.
    float now = float(GetCurrentUnixTimestampMillis());
    if (limit > now) return;
    if (DialogNotification::shaMostrat) return;
    DialogNotification::shaMostrat = true;
    SceneObject* b = body.get();
    if (!b) return;
    b->setActive(true);
    auto find = [b](const char* path) -> Button* {
        SceneObject* o = b->findChild(path);
        return o ? o->getComponent<Button>() : nullptr;
    };
    buttonRateNow = find("ImageBackground/Buttons/ButtonRateNow");
    buttonNoThanks = find("ImageBackground/Buttons/ButtonNoThanks");
    Ref<DialogRateUs> self(this);
    if (Button* rate = buttonRateNow.get())
        rate->addListener([self] {
            dontShowAgain();
            Util::goToRateThisApp();
            if (DialogRateUs* d = self.get()) d->hide();
        });
    if (Button* no = buttonNoThanks.get())
        no->addListener([self] {
            // Starts the count again, so the prompt waits for another LAUNCH_UNTIL_PROMPT
            // launches; the first launch time stays.
            saveLaunchCount(0);
            if (DialogRateUs* d = self.get()) d->hide();
        });
}

void DialogRateUs::hide() {
    if (SceneObject* b = body.get()) b->setActive(false);
}

DialogRateUs* DialogRateUs::build(SceneObject* container) {
    constexpr float W = 460, H = 520, IN = 28, CW = W - 2 * IN;
    DialogFrame::Parts d = DialogFrame::build(container, OBJECT_NAME, W, H);
    SceneObject* p = d.panel;
    // Five stars and four gaps make 5 * 48 + 4 * 10 = 280, which leaves (460 - 280) / 2 = 90 on
    // each side.
    constexpr float STAR = 48, GAP = 10, ROW = 5 * STAR + 4 * GAP;
    SceneObject* stars = UiKit::node(p, "Stars", {(W - ROW) / 2, 36, ROW, STAR});
    for (int i = 0; i < 5; ++i)
        UiKit::image(stars, "Star" + std::to_string(i + 1), {i * (STAR + GAP), 0, STAR, STAR},
                     "star");
    DialogFrame::text(p, "TextTitle", {IN, 104, CW, 48}, "rate_title", 28, true);
    Text* msg =
        DialogFrame::text(p, "TextMessage", {IN, 160, CW, 150}, "rate_text", Style::FONT_LABEL);
    msg->minFontSize = Style::FONT_SMALL;
    SceneObject* buttons = UiKit::node(p, "Buttons", {IN, 330, CW, 2 * Style::TOUCH_HEIGHT + 16});
    DialogFrame::button(buttons, "ButtonRateNow", {0, 0, CW, Style::TOUCH_HEIGHT}, "rate_now");
    DialogFrame::button(buttons, "ButtonNoThanks",
                        {0, Style::TOUCH_HEIGHT + 16, CW, Style::TOUCH_HEIGHT}, "no_thanks");
    // The component goes on the dialog object, not on the body, which starts inactive and is what
    // onStart() and hide() switch.
    auto* rate = d.dialog->addComponent<DialogRateUs>();
    rate->body = d.body;
    return rate;
}
