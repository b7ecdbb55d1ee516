/*
 * Adds the daily challenge to two screens that are already built, finding their objects by name.
 * The main scene gets a card that opens the challenge through DailyCard. The results scene gets a
 * DailyResults component with its labels, and a share button that chooses between the daily text
 * and the usual one at each click. Both functions must therefore run after the objects they look
 * up exist.
 */
#include "DailyButtons.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include "game/daily/DailyCard.h"
#include "game/results/CanvasFinish.h"

namespace {
constexpr float ROW_X = 24, ROW_Y = 680, ROW_W = 492, ROW_H = 96;
// What the card and the gap leave over, so the card's right edge stays at 24 + 492 = 516.
constexpr float CARD_W = 160, ALL_W = ROW_W - CARD_W - Style::GAP;
} // namespace

void buildMainSceneDaily(SceneObject* canvas) {
    // "All themes" keeps its row's left part, picture and label centred again.
    if (SceneObject* all = canvas->findChild("ButtonThemeall")) {
        all->setRect(ROW_X, ROW_Y, ALL_W, ROW_H);
        // 96 - 56 gives a 40 unit picture from y 10 to 50; the label below it runs from 52 to 92.
        float pic = ROW_H - 56;
        if (SceneObject* p = all->findChild("Picture")) p->setRect((ALL_W - pic) / 2, 10, pic, pic);
        if (SceneObject* l = all->findChild("Label")) l->setRect(8, ROW_H - 44, ALL_W - 16, 40);
    }
    Button* b =
        UiKit::button(canvas, "ButtonDaily", {ROW_X + ALL_W + Style::GAP, ROW_Y, CARD_W, ROW_H},
                      Style::GOLD, Style::CARD_RADIUS);
    SceneObject* o = b->sceneObject();
    // The button's own caption would lie under the label and the streak added below.
    o->findChild("Text")->setActive(false);
    UiKit::label(o, "Label", {8, 4, CARD_W - 16, 48}, "daily_challenge", Style::FONT_LABEL,
                 Style::LABEL_DARK, Text::Align::Center, true);
    auto* card = o->addComponent<DailyCard>();
    card->textStreak = UiKit::text(o, "TextStreak", {4, 50, CARD_W - 8, 44}, "", Style::FONT_SMALL,
                                   Style::LABEL_DARK);
    // The listener holds a Ref and checks it, so a click does nothing once the component is gone.
    Ref<DailyCard> ref(card);
    b->addListener([ref] {
        if (auto* c = ref.get()) c->buttonClickDaily();
    });
}

void buildFinishSceneDaily(SceneObject* canvas, CanvasFinish* finish) {
    SceneObject* hero = canvas->findChild("HeroHolder/Hero");
    // Without the score card nothing is added, and the share button keeps its existing listener.
    if (!hero) return;
    auto* daily = canvas->addComponent<DailyResults>();
    if (SceneObject* l = hero->findChild("LabelScore")) daily->labelScore = l->getComponent<Text>();
    if (SceneObject* t = hero->findChild("TextBest")) daily->textBest = t->getComponent<Text>();
    // This label takes the same rectangle as LabelScore, and the streak below that of TextBest.
    // Only one of each pair can be readable at a time, so the daily ones start hidden.
    daily->textDaily = UiKit::text(hero, "TextDaily", {124, 20, 244, 28}, "", Style::FONT_LABEL,
                                   Style::LABEL_LIGHT, Text::Align::Center, true);
    daily->textStreak = UiKit::text(hero, "TextStreak", {24, 136, 444, 40}, "", Style::FONT_LABEL,
                                    Style::LABEL_LIGHT, Text::Align::Center, true);
    daily->textDaily->sceneObject()->setActive(false);
    daily->textStreak->sceneObject()->setActive(false);
    // The share button says the day and the score after a daily challenge.
    if (SceneObject* s = canvas->findChild("Actions/ButtonShare"))
        if (Button* share = s->getComponent<Button>()) {
            Ref<DailyResults> ref(daily);
            Ref<CanvasFinish> finishRef(finish);
            // The scene builder has already attached the plain share; left in place, one click
            // would share twice.
            share->removeAllListeners();
            share->addListener([ref, finishRef] {
                DailyResults* d = ref.get();
                if (d && d->shown())
                    Util::share(d->shareText);
                else if (CanvasFinish* f = finishRef.get())
                    f->sharePoints();
            });
        }
}
