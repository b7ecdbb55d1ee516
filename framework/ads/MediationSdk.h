#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The mediation SDK as the game uses it: start-up, interstitials and rewarded videos. Events arrive
// on the SDK's own thread; handlers must only record them for the main thread. Calls into the SDK
// are made from the main thread; isAdReady may be asked at any time.
//
// Header only: the SDK lives in services/, and the composition root in app/ installs
// it.
class MediationSdk {
  public:
    class Interstitial {
      public:
        struct Handlers {
            std::function<void(const std::string& adInfo)> onAdLoaded;
            std::function<void(const std::string& error)> onAdLoadFailed;
            std::function<void(const std::string& adInfo)> onAdDisplayed;
            std::function<void(const std::string& adInfo, const std::string& error)>
                onAdDisplayFailed;
            std::function<void(const std::string& adInfo)> onAdClicked;
            std::function<void(const std::string& adInfo)> onAdClosed;
            std::function<void(const std::string& adInfo)> onAdInfoChanged;
        };
        virtual ~Interstitial() = default;
        virtual void setHandlers(Handlers handlers) = 0;
        virtual void loadAd() = 0;
        virtual bool isAdReady() const = 0;
        // An empty placement name: the ad unit's default placement.
        virtual void showAd(const std::string& placementName = "") = 0;
        virtual void destroyAd() = 0;
    };

    class RewardedAd {
      public:
        struct Handlers {
            std::function<void(const std::string& adInfo)> onAdLoaded;
            std::function<void(const std::string& error)> onAdLoadFailed;
            std::function<void(const std::string& adInfo)> onAdDisplayed;
            std::function<void(const std::string& adInfo, const std::string& error)>
                onAdDisplayFailed;
            std::function<void(const std::string& adInfo, const std::string& reward)> onAdRewarded;
            std::function<void(const std::string& adInfo)> onAdClicked;
            std::function<void(const std::string& adInfo)> onAdClosed;
            std::function<void(const std::string& adInfo)> onAdInfoChanged;
        };
        virtual ~RewardedAd() = default;
        virtual void setHandlers(Handlers handlers) = 0;
        virtual void loadAd() = 0;
        virtual bool isAdReady() const = 0;
        virtual void showAd(const std::string& placementName = "") = 0;
        virtual void destroyAd() = 0;
    };

    // The text form of an impression and its full data.
    using ImpressionListener =
        std::function<void(const std::string& text, const std::string& allData)>;

    virtual ~MediationSdk() = default;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
    // The process-wide impression-data event.
    virtual void addImpressionDataReadyListener(ImpressionListener listener) = 0;

    // Start-up.
    virtual void validateIntegration() = 0;
    virtual std::string runtimeVersion() const = 0;
    virtual void init(const std::string& appKey, const std::optional<std::string>& userId,
                      std::function<void(const std::string& config)> onCompleted,
                      std::function<void(const std::string& error)> onFailed) = 0;
    virtual void setConsent(bool consent) = 0;

    // The SDK the game talks to; nullptr until the front end installs one.
    static MediationSdk* current() { return installed_.get(); }
    static void install(std::shared_ptr<MediationSdk> sdk) { installed_ = std::move(sdk); }
    static void resetForTests() { installed_.reset(); }

  private:
    static inline std::shared_ptr<MediationSdk> installed_;
};
