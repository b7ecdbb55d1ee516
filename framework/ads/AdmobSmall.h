#pragma once
#include "AdSdk.h"
#include "EventInbox.h"
#include "engine/core/Component.h"
#include <cstdint>
#include <memory>
#include <string>

// The banner of the scenes that carry this component, at the top or the bottom of the
// screen. Requested once the ad SDK has started (CargarAnuncio); gone for the rest of
// the run after a failed load or after the player comes back from the full-screen
// content it opened, until CargarAnuncio runs again. Ads turned off ("isAdmob") or the
// debug log on mean no banner.
//
// The view lives above the scenes, as the SDK's own view does; it is removed when the
// component that asked for it goes, so it never stays over a scene without a banner
// place (the answers and helps of the game scene). Its events come from the SDK's
// thread and are acted on in the update, on the main thread.
class AdmobSmall : public Component {
  public:
    bool isTop = false;
    // False: this scene shows no banner.
    bool loadFirst = true;

    void CargarAnuncio();
    void RequestBanner();
    static void removeBanner();
    void showBanner();
    void ListenToAdEvents();

    void onUpdate() override { handleEvents(); }
    void onDestroy() override;
    // Acts on the events the banner view posted (the update does this every frame).
    void handleEvents();

    static const std::shared_ptr<AdSdk::BannerView>& bannerView() { return bannerView_; }
    static bool isLoaded() { return isLoaded_; }
    // The ad unit of this platform: empty off the phones, so no banner there.
    static std::string adUnitId();

    static void resetForTests();

  private:
    struct Event {
        enum class Kind { Loaded, LoadFailed, Paid, Impression, Clicked, Opened, Closed } kind;
        std::shared_ptr<AdSdk::BannerView> view; // events of an older view are dropped
        std::string text;
        int64_t value = 0;
    };
    static inline std::shared_ptr<AdSdk::BannerView> bannerView_;
    static inline bool isLoaded_ = false;
    static inline std::shared_ptr<EventInbox<Event>> inbox_ = std::make_shared<EventInbox<Event>>();
};
