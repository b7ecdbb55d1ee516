#pragma once
#include "AdSdk.h"
#include "EventInbox.h"
#include "MediationSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include <cstdint>
#include <memory>
#include <string>

// The interstitial pacer: the ad SDK first, the mediation SDK as the fallback; paced
// shows at least 80 s (ad SDK) or 120 s (mediation) of wall-clock time apart, and one
// unpaced show per run. One instance serves the whole run and survives scene changes.
//
// The SDKs' handlers only post to an inbox; the instance acts on the events in its
// update, on the main thread.
class FullBanner : public Component {
  public:
    // Paced show, at the end of a game.
    static void showInterstitial();
    // Unless an interstitial was shown in this run, at the start of a new game.
    static void showInterstitialOneTime();

    void LoadAds();
    bool isAdmobReady();
    bool isUnityReady();
    void showInterstitialSure();
    static bool HaPassatTemps();
    static void AddTime(double seconds);
    void LoadInterstitialAd(const std::string& _adUnitId);
    void DestroyAd();
    void RegisterEventHandlers(const std::shared_ptr<AdSdk::Interstitial>& ad);
    void EnableUnityAds();
    void LoadUnityAd();
    void ShowUnityAd();
    static std::string getUnityID();
    void DestroyAdUnity();

    void onStart() override;
    void onUpdate() override;

    static FullBanner* instance() { return instance_.get(); }
    static bool isShowed() { return isShowed_; }
    // The loaded (or shown) ad-SDK interstitial.
    const std::shared_ptr<AdSdk::Interstitial>& interstitial() const { return interstitial_; }
    static const std::shared_ptr<MediationSdk::Interstitial>& interstitialAd() {
        return interstitialAd_;
    }
    // Acts on the events the SDKs posted (the update does this every frame).
    void handleEvents();

    static void resetForTests();

  private:
    struct Event {
        enum class Kind {
            Loaded,
            LoadFailed,
            LoadEmpty,
            Paid,
            Impression,
            Clicked,
            Opened,
            Closed,
            OpenFailed,
            UnityLoaded,
            UnityLoadFailed,
            UnityDisplayed,
            UnityDisplayFailed,
            UnityClicked,
            UnityClosed,
            UnityInfoChanged,
            ImpressionData
        } kind;
        std::shared_ptr<AdSdk::Interstitial> ad;
        std::string a, b;
        int64_t value = 0;
    };
    using Inbox = EventInbox<Event>;

    std::shared_ptr<AdSdk::Interstitial> interstitial_;

    static inline Ref<FullBanner> instance_;
    static inline bool isShowed_ = false;
    // Unset: the earliest moment there is, so the first check passes.
    static inline std::optional<WallClock::TimePoint> nextTimeAd_;
    static inline std::shared_ptr<MediationSdk::Interstitial> interstitialAd_;
    static inline std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    static inline bool impressionListenerAdded_ = false;
};
