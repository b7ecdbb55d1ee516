/*
 * Sends a packet's coins off one at a time. onStart fills a Flight from the component's fields and
 * starts flyCoins, which creates each coin, hands it the target, label and grant, and launches it.
 * The payment happens in CoinEffect, when the coin lands.
 */
#include "CoinsEffect.h"
#include "CoinEffect.h"
#include "DailyCoinsManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Text.h"
#include "framework/log/Logs.h"

Sequence CoinsEffect::flyCoins(Flight f) {
    Ref<SceneObject> spawn = f.spawn;
    co_await waitSeconds(f.startDelay);
    for (int i = 0; f.count && i < f.count(); ++i) {
        SceneObject* sp = spawn.get();
        if (!sp) {
            Logs::warn("CoinsEffect: the coin packet is gone; no more coins are sent");
            co_return;
        }
        SceneObject* coin = Resources::instantiate(f.coinTemplate, sp);
        if (!coin) co_return; // Resources has said which template is missing
        coin->scale = sp->scale;
        // Must come before StartLerping, which takes the coin's present centre as the start of its
        // flight.
        CoinEffect::setWorldCentre(*coin, CoinEffect::worldCentre(*sp));
        auto* effect = coin->getComponent<CoinEffect>();
        if (!effect) {
            Logs::error("CoinsEffect: template '" + f.coinTemplate +
                        "' has no CoinEffect; give the coin template that component");
            Runtime::instance().destroy(coin);
            co_return;
        }
        if (f.flightTime) effect->timeTakenDuringLerp = *f.flightTime;
        effect->endGameObject = f.target;
        effect->textDown = f.label;
        effect->grant = f.grant;
        // The coin just launched still flies and pays, but the packet stays visible, since the
        // lines after the loop are skipped.
        if (!effect->StartLerping()) co_return; // the label is unreadable: stop here
        co_await waitSeconds(f.interval);
    }
    co_await waitSeconds(0.2);
    if (SceneObject* packet = f.packet.get()) packet->setActive(false);
}

void CoinsEffect::onStart() {
    if (Text* label = textCoinDown.get())
        label->text = "+" + std::to_string(DailyCoinsManager::coinsToUp);
    Flight f;
    f.coinTemplate = coinEffectPref;
    f.spawn = coinsNewCoins;
    f.target = coinsUpMeter;
    f.packet = paquetCoin;
    f.label = textCoinDown;
    f.count = [] { return DailyCoinsManager::coinsToUp; };
    // With ten coins the last leaves at about 1 + 9 x 0.15 = 2.35 s and lands 0.3 s later, before
    // the gift's toast closes at 3.5 s.
    f.startDelay = 1;
    f.interval = 0.15;
    f.flightTime = 0.3f;
    f.grant = grant;
    startSequence(flyCoins(std::move(f)));
}
