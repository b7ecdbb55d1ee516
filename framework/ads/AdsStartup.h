#pragma once
#include "FullBanner.h"
#include "engine/core/Component.h"

// Preloads the first interstitial once the pacer is in place. It stands where the
// consent flow will start the ad SDK; until then ads load without asking.
class AdsStartup : public Component {
  public:
    void onStart() override {
        if (FullBanner* fb = FullBanner::instance(); fb && !fb->interstitial()) fb->LoadAds();
    }
};
