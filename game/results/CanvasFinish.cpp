/*
 * Fills the results screen from the stored game state when it is shown and settles the coin grant
 * when it goes. onEnable sets the pictures and scores, then keeps in finishCoins the balance the
 * grant must reach and starts the coin flight; onDisable pays whatever is still short of that
 * figure. granted_ links the two, so a showing without a grant pays nothing. The button handlers
 * only pass the request on to the games service, the share call or the scene manager.
 */
#include "CanvasFinish.h"
#include "Frases.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/coins/CoinsEffect.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/games_services/PlayGames.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "framework/util/Util.h"
#include "game/state/GamePref.h"
#include <algorithm>
#include <cstdint>
#include <limits>

void CanvasFinish::onEnable() {
    int theme = GamePref::getGameMode();
    if (Image* img = imageTema.get()) img->sprite = getSpriteTema(theme);
    if (Image* tint = colorImageTema.get()) tint->color = getColor(theme);
    Logs::info("GamePref.getGameMode() " + std::to_string(theme));

    int points = GamePref::getPoints();
    // The cup compares with the best before this game is saved, so equalling it counts.
    if (points >= GamePref::getBestScore()) {
        if (Image* cup = imageCopa.get()) cup->sceneObject()->setActive(true);
    }
    GamePref::saveBestScore(points);
    // Read back after the save, because the label and the games service get the stored best, not
    // this game's points.
    int best = GamePref::getBestScore();
    if (Text* t = textActual.get()) t->text = std::to_string(points);
    if (Text* t = textBest.get())
        t->text = Idioma::getText("score_best") + " " + std::to_string(best);
    PlayGames::reportScore(best);

    granted_ = false;
    finishCoins = 0;
    if (points >= 2) {
        granted_ = true;
        // The stored balance may sit at the top of the int range: the counter stops there.
        finishCoins = static_cast<int>(std::min<int64_t>(
            int64_t(CoinsHelper::getCoins()) + coinsToUp, std::numeric_limits<int>::max()));
        if (Text* t = textCoins.get()) t->text = "+" + std::to_string(coinsToUp);
        CoinsEffect::Flight f;
        f.coinTemplate = coinEffectPref;
        f.spawn = coinsNewCoins;
        f.target = coinsUpMeter;
        f.packet = paquetCoin;
        f.label = textCoinDown;
        f.count = [this] { return coinsToUp; };
        f.startDelay = 1;
        f.interval = 0.1;
        startSequence(CoinsEffect::flyCoins(std::move(f)));
    } else if (SceneObject* packet = paquetCoin.get()) {
        packet->setActive(false);
    }

    if (points >= 5000) PlayGames::unlockArchievement();

    // Kept in a local because each Frases call draws at random: the label and the speech must use
    // the same phrase. 7000 points are very good, 6999 and 3000 regular, 2999 bad.
    std::string verdict = points >= 7000   ? Frases::getStringMuyBien()
                          : points >= 3000 ? Frases::getStringRegular()
                                           : Frases::getStringMal();
    if (Text* t = textCompleto.get()) t->text = verdict;
    TextToSpeechZelvo::instance()->read(verdict);
}

void CanvasFinish::onDisable() {
    // Coins that arrived were paid one by one; this pays the ones still on their way
    // or never sent, so leaving early never loses any.
    if (granted_) {
        // With 40 coins stored and a grant of 10, finishCoins is 50; if 7 coins have landed the
        // balance is 47 and 3 are paid here.
        int64_t owed = int64_t(finishCoins) - CoinsHelper::getCoins();
        if (owed > 0)
            CoinsHelper::upCoins(int(std::min<int64_t>(owed, std::numeric_limits<int>::max())));
    }
    // A second disable without a new showing must not pay again.
    granted_ = false;
}

void CanvasFinish::openLeaderBoard() {
    PlayGames::showLeaderBoardGameMode();
}

void CanvasFinish::openAchivements() {
    PlayGames::showArchivementsStatic();
}

std::string CanvasFinish::shareMessage() {
    return Util::textWithAppName("compartir_punts");
}

void CanvasFinish::sharePoints() {
    Util::share(shareMessage());
}

void CanvasFinish::buttonClickSiguiente() {
    SceneManagerZelvo::goToScene(GamePref::getGameMode());
}
