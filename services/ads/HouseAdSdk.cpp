#include "HouseAdSdk.h"
#include "HouseAdOverlay.h"
#include <atomic>

// One house interstitial. `loaded_` is set by the worker and read by the main thread.
class HouseAdSdk::Ad : public AdSdk::Interstitial {
  public:
    Ad(std::shared_ptr<AdWorker> w, AdStandInSettings s, std::string unit,
       std::shared_ptr<int> shows)
        : worker_(std::move(w)), settings_(std::move(s)), unit_(std::move(unit)),
          shows_(std::move(shows)) {}

    std::atomic<bool> loaded_{false};

    bool canShowAd() const override { return loaded_ && !shown_ && !destroyed_; }
    void setHandlers(Handlers h) override { handlers_ = std::move(h); }
    std::string responseInfo() const override {
        return "HouseAdResponse[adUnit=" + unit_ + ", network=house]";
    }
    void destroy() override {
        destroyed_ = true;
        if (overlay_) overlay_->close();
    }

    void show() override {
        Handlers h = handlers_; // the worker gets its own copy
        int delay = settings_.eventDelayMs;
        if (!canShowAd() || settings_.displayError) {
            std::string error = settings_.displayError.value_or("The ad is not ready to be shown.");
            worker_->post(delay, [h, error] {
                if (h.onFullScreenFailed) h.onFullScreenFailed(error);
            });
            return;
        }
        shown_ = true;
        ++*shows_;
        std::shared_ptr<AdWorker> worker = worker_;
        overlay_ = HouseAdOverlay::open(
            settings_, "house ad",
            [worker, h, delay] {
                worker->post(delay, [h] {
                    if (h.onFullScreenClosed) h.onFullScreenClosed();
                });
            },
            [worker, h] {
                worker->post(0, [h] {
                    if (h.onClicked) h.onClicked();
                });
            });
        worker_->post(delay, [h] {
            if (h.onFullScreenOpened) h.onFullScreenOpened();
            if (h.onImpressionRecorded) h.onImpressionRecorded();
            if (h.onPaid) h.onPaid(0, "EUR"); // a house ad earns nothing
        });
    }

  private:
    std::shared_ptr<AdWorker> worker_;
    AdStandInSettings settings_;
    std::string unit_;
    std::shared_ptr<int> shows_;
    Handlers handlers_;
    bool shown_ = false;
    bool destroyed_ = false;
    Ref<HouseAdOverlay> overlay_;
};

HouseAdSdk::HouseAdSdk(AdStandInSettings s) : settings(std::move(s)) {}

void HouseAdSdk::initialize(std::function<void()> done) {
    worker_->post(settings.eventDelayMs, [done] {
        if (done) done();
    });
}

void HouseAdSdk::loadInterstitial(const std::string& adUnitId, LoadDone done) {
    ++loads_;
    auto ad = std::make_shared<Ad>(worker_, settings, adUnitId, shows_);
    AdStandInSettings s = settings;
    worker_->post(s.eventDelayMs, [ad, s, done] {
        if (!done) return;
        if (s.loadError)
            done(nullptr, *s.loadError);
        else if (!s.fill)
            done(nullptr, "No fill.");
        else {
            ad->loaded_ = true;
            done(ad, std::nullopt);
        }
    });
}
