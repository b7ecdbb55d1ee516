/*
 * Plays an ad network with house advertisements: interstitials and banners are loaded, shown and
 * tapped as with a real one, and nothing is fetched. Overlays are opened and closed directly in
 * the calling thread, while every answer and event is posted to the shared AdWorker, so handlers
 * run on its thread. Posted tasks carry copies of the handlers and settings, so handlers have to
 * be set before the call whose events they should receive. Ads and banners add to counters they
 * share with the SDK object.
 */
#include "HouseAdSdk.h"
#include "HouseAdOverlay.h"
#include "HouseBannerOverlay.h"
#include "engine/core/Runtime.h"
#include <algorithm>
#include <atomic>

// One house interstitial. `loaded_` is set by the worker and read by the main thread.
class HouseAdSdk::Ad : public AdSdk::Interstitial {
  public:
    Ad(std::shared_ptr<AdWorker> w, AdStandInSettings s, std::string unit,
       std::shared_ptr<int> shows)
        : worker_(std::move(w)), settings_(std::move(s)), unit_(std::move(unit)),
          shows_(std::move(shows)) {}

    std::atomic<bool> loaded_{false};

    // One show per ad: shown_ is never reset, so another display needs another load.
    bool canShowAd() const override { return loaded_ && !shown_ && !destroyed_; }
    void setHandlers(Handlers h) override { handlers_ = std::move(h); }
    std::string responseInfo() const override {
        return "HouseAdResponse[adUnit=" + unit_ + ", network=house]";
    }
    // Closing an overlay that is still up runs its closed callback, so onFullScreenClosed is still
    // posted after destroy().
    void destroy() override {
        destroyed_ = true;
        if (overlay_) overlay_->close();
    }

    void show() override {
        Handlers h = handlers_; // the worker gets its own copy
        int delay = settings_.eventDelayMs;
        // The refusal is posted like any other event, so the caller hears of it after show()
        // rather than from inside it. A configured displayError supplies the message even when the
        // ad was not ready either.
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
        // The callbacks hold the worker and the handlers, not this ad: the overlay may still be up
        // when the last owner lets the ad go.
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
        // One task keeps the three events in this order. The closing is posted later with the same
        // delay, so it follows: with 120 ms, a show at 0 opens at 120 and a close at 3000 is
        // reported at 3120. A click has no delay and can come before the opening.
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

// done runs on the worker's thread after the network's delay, not inside this call.
void HouseAdSdk::initialize(std::function<void()> done) {
    worker_->post(settings.eventDelayMs, [done] {
        if (done) done();
    });
}

// Counts requests, including those that end in an error or without fill.
void HouseAdSdk::loadInterstitial(const std::string& adUnitId, LoadDone done) {
    ++loads_;
    auto ad = std::make_shared<Ad>(worker_, settings, adUnitId, shows_);
    AdStandInSettings s = settings;
    worker_->post(s.eventDelayMs, [ad, s, done] {
        if (!done) return;
        // An error wins over missing fill, so with both set the caller gets the error's text.
        if (s.loadError)
            done(nullptr, *s.loadError);
        else if (!s.fill)
            done(nullptr, "No fill.");
        else {
            // Set before done is called, so the callback already finds canShowAd() true.
            ad->loaded_ = true;
            done(ad, std::nullopt);
        }
    });
}

// One house banner: its strip is built hidden at creation, on the main thread, and shown
// or hidden there; loads and events come from the worker.
class HouseAdSdk::Banner : public AdSdk::BannerView,
                           public std::enable_shared_from_this<HouseAdSdk::Banner> {
  public:
    Banner(std::shared_ptr<AdWorker> w, AdStandInSettings s, std::string unit, AdSize size,
           bool top, std::shared_ptr<int> loads)
        : worker_(std::move(w)), settings_(std::move(s)), unit_(std::move(unit)), size_(size),
          top_(top), loads_(std::move(loads)) {}

    // Kept out of the constructor because weak_from_this() is empty until a shared_ptr owns the
    // banner. The weak pointer lets the strip's tap do nothing once the banner is gone, without
    // the strip keeping it alive.
    void build() {
        std::weak_ptr<Banner> weak = weak_from_this();
        strip_ = HouseBannerOverlay::open(settings_, float(size_.height), top_, [weak] {
            if (auto b = weak.lock()) b->tapped();
        });
    }
    void setHandlers(Handlers h) override { handlers_ = std::move(h); }
    // Only reports the outcome; the strip's visibility is left to show() and hide().
    void loadAd() override {
        ++*loads_;
        Handlers h = handlers_;
        AdStandInSettings s = settings_;
        std::string info = "HouseBannerResponse[adUnit=" + unit_ + ", network=house]";
        worker_->post(s.eventDelayMs, [h, s, info] {
            if (s.loadError || !s.fill) {
                if (h.onLoadFailed) h.onLoadFailed(s.loadError.value_or("No fill."));
            } else if (h.onLoaded) {
                h.onLoaded(info);
            }
        });
    }
    void show() override {
        HouseBannerOverlay* strip = strip_.get();
        if (!strip || destroyed_) return;
        strip->sceneObject()->setActive(true);
        // The impression and its payment are reported once per banner, however often it is hidden
        // and shown again.
        if (impressed_) return;
        impressed_ = true;
        Handlers h = handlers_;
        worker_->post(settings_.eventDelayMs, [h] {
            if (h.onImpressionRecorded) h.onImpressionRecorded();
            if (h.onPaid) h.onPaid(0, "EUR"); // a house banner earns nothing
        });
    }
    void hide() override {
        if (HouseBannerOverlay* strip = strip_.get()) strip->sceneObject()->setActive(false);
    }
    // From here on show() returns early, even if the strip can still be reached.
    void destroy() override {
        destroyed_ = true;
        if (HouseBannerOverlay* strip = strip_.get())
            Runtime::instance().destroy(strip->sceneObject());
    }

  private:
    // A tap opens the full-screen house ad and reports the click at once, the opening after the
    // delay. The overlay gets no click callback, so a tap inside it is not reported as a second
    // click on the banner.
    void tapped() {
        Handlers h = handlers_;
        std::shared_ptr<AdWorker> worker = worker_;
        int delay = settings_.eventDelayMs;
        worker_->post(0, [h] {
            if (h.onClicked) h.onClicked();
        });
        HouseAdOverlay::open(
            settings_, "house banner",
            [worker, h, delay] {
                worker->post(delay, [h] {
                    if (h.onFullScreenClosed) h.onFullScreenClosed();
                });
            },
            nullptr);
        worker_->post(delay, [h] {
            if (h.onFullScreenOpened) h.onFullScreenOpened();
        });
    }

    std::shared_ptr<AdWorker> worker_;
    AdStandInSettings settings_;
    std::string unit_;
    AdSize size_;
    bool top_;
    std::shared_ptr<int> loads_;
    Handlers handlers_;
    Ref<HouseBannerOverlay> strip_;
    bool impressed_ = false;
    bool destroyed_ = false;
};

AdSdk::AdSize HouseAdSdk::anchoredAdaptiveBannerSize(int width) {
    // About a sixth of the width on a portrait phone, within the usual banner heights.
    return {width, std::clamp(int(width * 0.156 + 0.5), 50, 90)};
}

std::shared_ptr<AdSdk::BannerView> HouseAdSdk::createBannerView(const std::string& adUnitId,
                                                                AdSize size, AdPosition position) {
    auto b = std::make_shared<Banner>(worker_, settings, adUnitId, size,
                                      position == AdPosition::Top, bannerLoads_);
    // Has to follow make_shared, which gives build() the owner it needs for its weak pointer.
    b->build();
    return b;
}

// The call is only recorded, in call order, as text such as "mediation:key=value"; a partner other
// than MediationNetwork is written as "second".
void HouseAdSdk::setPartnerMetaData(Partner partner, const std::string& key,
                                    const std::string& value) {
    partnerCalls_.push_back(
        std::string(partner == Partner::MediationNetwork ? "mediation" : "second") + ":" + key +
        "=" + value);
}

// Goes into the same list as the metadata, with the flag spelled out, so a true consent reads
// "mediation:key=true".
void HouseAdSdk::setPartnerConsent(Partner partner, const std::string& key, bool value) {
    partnerCalls_.push_back(
        std::string(partner == Partner::MediationNetwork ? "mediation" : "second") + ":" + key +
        "=" + (value ? "true" : "false"));
}
