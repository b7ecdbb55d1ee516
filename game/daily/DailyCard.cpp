/*
 * Shows the daily challenge's card and its results. The card starts a challenge and opens the game
 * scene; when the results are enabled, they hand the points to DailyChallenge, which holds the
 * state between the two, and replace the usual score labels with daily texts.
 */
#include "DailyCard.h"
#include "DailyChallenge.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "framework/util/Util.h"
#include "game/review/ReviewPanel.h"
#include "game/state/GamePref.h"

namespace {
std::string streakText() {
    return ReviewPanel::fill(Idioma::getText("daily_streak"), "{n}",
                             std::to_string(DailyChallenge::streak()));
}
} // namespace

void DailyCard::onStart() {
    DailyChallenge::stop();
    if (Text* t = textStreak.get())
        t->text =
            DailyChallenge::playedToday()
                ? ReviewPanel::fill(Idioma::getText("daily_best"), "{n}",
                                    std::to_string(DailyChallenge::best(DailyChallenge::today())))
                : streakText();
}

void DailyCard::buttonClickDaily() {
    if (!DailyChallenge::start()) return;
    SceneManagerZelvo::goToScene(GamePref::TEMA_ALL);
}

void DailyResults::onEnable() {
    // An ordinary game leaves the labels, shareText and shown_ as they were.
    if (!DailyChallenge::active()) return;
    std::string date = DailyChallenge::playingDate();
    int points = GamePref::getPoints();
    bool scored = DailyChallenge::finish(points);
    shown_ = true;
    if (Text* t = labelScore.get()) t->sceneObject()->setActive(false);
    if (Text* t = textBest.get()) t->sceneObject()->setActive(false);
    if (Text* t = textDaily.get()) {
        t->text = Idioma::getText("daily_challenge");
        t->sceneObject()->setActive(true);
    }
    if (Text* t = textStreak.get()) {
        // streakText() runs after finish(), so it reads the streak as finish() left it. An
        // unscored run shows "daily_done" instead and is logged as practice, but its points still
        // go into the share text.
        t->text = scored ? streakText() : Idioma::getText("daily_done");
        t->sceneObject()->setActive(true);
    }
    std::string share = Util::textWithAppName("daily_share");
    share = ReviewPanel::fill(share, "{date}", date);
    shareText = ReviewPanel::fill(share, "{n}", std::to_string(points));
    Logs::info("Daily challenge " + date + (scored ? " scored " : " practice ") +
               std::to_string(points));
}
