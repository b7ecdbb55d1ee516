#pragma once
#include "AdStandInSettings.h"
#include "AdWorker.h"
#include "framework/ads/AdSdk.h"
#include <atomic>
#include <memory>
#include <vector>

// Stand-in for the ad SDK: loads answer from its own thread after a short delay, with
// an ad (the house advertisement) or the error the settings ask for; a shown ad is the
// full-screen HouseAdOverlay and its events come from the same thread. Its banner is
// the HouseBannerOverlay strip, which opens the house advertisement when tapped.
class HouseAdSdk : public AdSdk {
  public:
    explicit HouseAdSdk(AdStandInSettings s = {});
    // Read on the main thread at each request.
    AdStandInSettings settings;

    void initialize(std::function<void()> done) override;
    void loadInterstitial(const std::string& adUnitId, LoadDone done) override;
    AdSize anchoredAdaptiveBannerSize(int width) override;
    std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void setPartnerMetaData(Partner partner, const std::string& key,
                            const std::string& value) override;
    void setPartnerConsent(Partner partner, const std::string& key, bool value) override;
    // What the partner adapters were told, "key=value" by partner, in order (tests).
    const std::vector<std::string>& partnerCalls() const { return partnerCalls_; }
    int bannerLoadCount() const { return *bannerLoads_; }
    // Waits until every answer due so far has been delivered (tests).
    void drain() { worker_->drain(); }
    int loadCount() const { return loads_; }
    int showCount() const { return *shows_; }

  private:
    class Ad;
    class Banner;
    std::vector<std::string> partnerCalls_;
    std::shared_ptr<int> bannerLoads_ = std::make_shared<int>(0);
    std::shared_ptr<AdWorker> worker_ = std::make_shared<AdWorker>();
    int loads_ = 0;
    std::shared_ptr<int> shows_ = std::make_shared<int>(0);
};
