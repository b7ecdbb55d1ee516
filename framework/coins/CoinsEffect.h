#pragma once
#include "CoinEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include <functional>
#include <optional>
#include <string>

class SceneObject;
class Text;

// The daily gift's packet of coins: after a pause the coins leave the packet one by
// one and fly to the counter, each paying one coin on arrival; the label counts down
// and the packet goes when the last coin has left. Lives inside the gift's toast and
// starts by itself.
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
    // Coins in the gift; read again before every coin, like the label.
    int coinsToUp = 10;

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
        std::optional<float> flightTime; // none: the coin's own default
    };
    // Start it on the component that owns the grant: when that component goes, the
    // coins still to leave are paid by its own reconciliation instead.
    static Sequence flyCoins(Flight flight);

    void onStart() override;
};
