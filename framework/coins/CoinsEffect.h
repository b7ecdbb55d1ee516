#pragma once
#include "CoinEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CoinGrant;
class SceneObject;
class Text;

// The daily gift's packet of coins: after a pause the coins leave the packet one by
// one and fly to the counter, each paying one coin on arrival; the label counts down
// and the packet goes when the last coin has left. Lives inside the gift's toast and
// starts by itself. Its coin count is DailyCoinsManager::coinsToUp, read again before
// every coin, like the label.
class CoinsEffect : public Component {
  public:
    // Template of one coin; it must carry a CoinEffect.
    std::string coinEffectPref = CoinEffect::TEMPLATE;
    // New coins become its children and start at its centre.
    Ref<SceneObject> coinsNewCoins;
    // The counter the coins fly to; the gift sets it right after creating the toast.
    Ref<SceneObject> coinsUpMeter;
    Ref<SceneObject> paquetCoin;
    Ref<Text> textCoinDown;
    // The gift the coins pay from; the gift sets it with the counter.
    std::shared_ptr<CoinGrant> grant;

    // What one run of the coin sequence needs; the results screen runs it with its own.
    struct Flight {
        std::string coinTemplate;
        Ref<SceneObject> spawn;
        Ref<SceneObject> target;
        Ref<SceneObject> packet;
        Ref<Text> label;
        std::function<int()> count;
        double startDelay = 1;
        double interval = 0.1;
        std::optional<float> flightTime;  // none: the coin's own default
        std::shared_ptr<CoinGrant> grant; // none: each coin pays one of its own
    };
    // Start it on the component that owns the grant: when that component goes, the
    // coins still to leave are paid by its own reconciliation instead.
    static Sequence flyCoins(Flight flight);

    void onStart() override;
};
