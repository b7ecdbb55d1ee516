#pragma once
#include "AdStandInSettings.h"
#include "AdWorker.h"
#include "framework/ads/MediationSdk.h"
#include <memory>
#include <vector>

// Stand-in for the mediation SDK, the fallback network: the same house advertisement,
// its events from the stand-in's own thread, fill and failures as the settings say.
// Its interstitials use the SDK object while it exists; after that they only fail.
// Its rewarded videos read the settings they were made with.
class HouseMediationSdk : public MediationSdk {
  public:
    explicit HouseMediationSdk(AdStandInSettings s = {});
    AdStandInSettings settings;

    std::shared_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;
    // A rewarded video: the HouseVideoOverlay, its reward at the end.
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;
    void addImpressionDataReadyListener(ImpressionListener listener) override {
        impressionListeners_.push_back(std::move(listener));
    }
    void validateIntegration() override {}
    std::string runtimeVersion() const override { return "house-mediation 1.0"; }
    void init(const std::string& appKey, const std::optional<std::string>& userId,
              std::function<void(const std::string& config)> onCompleted,
              std::function<void(const std::string& error)> onFailed) override;
    void setConsent(bool consent) override { consent_ = consent; }
    bool consent() const { return consent_; }

    void drain() { worker_->drain(); }
    int createCount() const { return creates_; }
    int loadCount() const { return *loads_; }
    int showCount() const { return *shows_; }
    size_t impressionListenerCount() const { return impressionListeners_.size(); }

  private:
    class Ad;
    class Rewarded;
    std::shared_ptr<AdWorker> worker_ = std::make_shared<AdWorker>();
    std::vector<ImpressionListener> impressionListeners_;
    bool consent_ = false;
    int creates_ = 0;
    std::shared_ptr<int> loads_ = std::make_shared<int>(0);
    std::shared_ptr<int> shows_ = std::make_shared<int>(0);
    // Expires with the SDK, so its interstitials know not to use it any more.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
