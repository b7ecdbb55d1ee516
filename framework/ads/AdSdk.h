#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The ad SDK as the game uses it: start, interstitials to load, show and destroy, a
// banner view, and the consent calls of its partner adapters.
// Completions and ad events arrive on the SDK's own thread; handlers must only record
// them for the main thread. Calls into the SDK are made from the main thread.
//
// Header only: the SDK lives in services/, and the composition root in app/ installs
// it.
class AdSdk {
  public:
    class Interstitial {
      public:
        struct Handlers {
            std::function<void(int64_t value, const std::string& currencyCode)> onPaid;
            std::function<void()> onImpressionRecorded;
            std::function<void()> onClicked;
            std::function<void()> onFullScreenOpened;
            std::function<void()> onFullScreenClosed;
            std::function<void(const std::string& error)> onFullScreenFailed;
        };
        virtual ~Interstitial() = default;
        virtual bool canShowAd() const = 0;
        virtual void show() = 0;
        virtual void destroy() = 0;
        virtual std::string responseInfo() const = 0;
        virtual void setHandlers(Handlers handlers) = 0;
    };

    // A banner view: created hidden at its place, loaded, then shown by the game.
    class BannerView {
      public:
        struct Handlers {
            std::function<void(const std::string& responseInfo)> onLoaded;
            std::function<void(const std::string& error)> onLoadFailed;
            std::function<void(int64_t value, const std::string& currencyCode)> onPaid;
            std::function<void()> onImpressionRecorded;
            std::function<void()> onClicked;
            std::function<void()> onFullScreenOpened;
            std::function<void()> onFullScreenClosed;
        };
        virtual ~BannerView() = default;
        virtual void setHandlers(Handlers handlers) = 0;
        // A new, empty ad request.
        virtual void loadAd() = 0;
        virtual void show() = 0;
        virtual void hide() = 0;
        virtual void destroy() = 0;
    };
    struct AdSize {
        int width = 0, height = 0;
    };
    enum class AdPosition { Top, Bottom };
    // The partner networks the SDK mediates, for the consent calls.
    enum class Partner { MediationNetwork, SecondNetwork };

    // An ad and no error, or an error and no ad (neither is a fault of the SDK).
    using LoadDone =
        std::function<void(std::shared_ptr<Interstitial> ad, std::optional<std::string> error)>;

    virtual ~AdSdk() = default;
    virtual void initialize(std::function<void()> done) = 0;
    // A new, empty ad request for the ad unit.
    virtual void loadInterstitial(const std::string& adUnitId, LoadDone done) = 0;
    // The anchored adaptive banner size for the current orientation at `width`.
    virtual AdSize anchoredAdaptiveBannerSize(int width) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    // The partner adapters' consent calls.
    virtual void setPartnerMetaData(Partner partner, const std::string& key,
                                    const std::string& value) = 0;
    virtual void setPartnerConsent(Partner partner, const std::string& key, bool value) = 0;

    // The SDK the game talks to; nullptr until the front end installs one.
    static AdSdk* current() { return installed_.get(); }
    static void install(std::shared_ptr<AdSdk> sdk) { installed_ = std::move(sdk); }
    static void resetForTests() { installed_.reset(); }

  private:
    static inline std::shared_ptr<AdSdk> installed_;
};
