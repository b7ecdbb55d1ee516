/*
 * Simulates a mediation network with two kinds of ad that share one worker thread for their
 * events. A load raises the ad's ready flag from the worker, a show lowers it and opens an
 * overlay, and the overlay's callbacks post the closing, click or reward events back to the
 * worker. The interstitial goes back to the SDK object for settings, listeners and counters, while
 * the rewarded ad carries its own copies. Handlers are copied at each load or show, so replacing
 * them affects later calls and not events already under way.
 */
#include "HouseMediationSdk.h"
#include "HouseAdOverlay.h"
#include "HouseVideoOverlay.h"
#include <atomic>

namespace {
// What the interstitial and the rewarded ad answer alike, from the network's thread.

// A load: refused without fill or with a load error set, else the ad is ready.
template <typename Handlers>
void answerLoad(AdWorker& worker, const AdStandInSettings& s, const Handlers& h, std::string info,
                std::shared_ptr<std::atomic<bool>> ready) {
    // A load error outranks fill: with fill on and the error "timeout" the handler gets "timeout",
    // and with fill off and no error it gets "No fill". On success the flag is raised before
    // onAdLoaded runs, so a handler that asks isAdReady gets the new state. A failed load leaves
    // the flag from an earlier load untouched.
    worker.post(s.eventDelayMs, [h, s, info, ready] {
        if (s.loadError || !s.fill) {
            if (h.onAdLoadFailed) h.onAdLoadFailed(s.loadError.value_or("No fill"));
            return;
        }
        *ready = true;
        if (h.onAdLoaded) h.onAdLoaded(info);
    });
}

// A show that cannot happen: not loaded, or a display error set. False when it can.
template <typename Handlers>
bool refuseShow(AdWorker& worker, const AdStandInSettings& s, bool ready, const Handlers& h,
                const std::string& info) {
    // A display error refuses even a loaded ad, and its text also replaces the "not ready" message
    // when both apply.
    if (ready && !s.displayError) return false;
    std::string error = s.displayError.value_or("The ad is not ready to be shown.");
    worker.post(s.eventDelayMs, [h, info, error] {
        if (h.onAdDisplayFailed) h.onAdDisplayFailed(info, error);
    });
    return true;
}

// The ad on screen, and its impression to every listener.
template <typename Handlers>
void answerDisplayed(AdWorker& worker, int delay, const Handlers& h, std::string info,
                     std::vector<MediationSdk::ImpressionListener> listeners, std::string text,
                     std::string data) {
    // Works on the list as it stood at the show, so a listener added afterwards does not hear of
    // this impression.
    worker.post(delay, [h, info, listeners, text, data] {
        if (h.onAdDisplayed) h.onAdDisplayed(info);
        for (auto& l : listeners)
            if (l) l(text, data);
    });
}
} // namespace

// Reads the SDK's settings at each load and show, so a changed setting takes effect at the next
// call. Both methods must test sdkAlive_ before they touch sdk_.
class HouseMediationSdk::Ad : public MediationSdk::Interstitial {
  public:
    Ad(HouseMediationSdk& sdk, std::string unit)
        : sdk_(sdk), sdkAlive_(sdk.alive_), worker_(sdk.worker_), unit_(std::move(unit)) {}

    void setHandlers(Handlers h) override { handlers_ = std::move(h); }
    // The second test matters when a load finishes after destroyAd: the worker still raises the
    // flag, but the ad stays unready.
    bool isAdReady() const override { return *ready_ && !destroyed_; }

    void loadAd() override {
        Handlers h = handlers_;
        if (sdkAlive_.expired()) {
            // The SDK's settings are out of reach here, so the failure is posted with no delay.
            worker_->post(0, [h] {
                if (h.onAdLoadFailed) h.onAdLoadFailed(GONE);
            });
            return;
        }
        ++*sdk_.loads_;
        answerLoad(*sdk_.worker_, sdk_.settings, h, adInfo(), ready_);
    }

    void showAd(const std::string&) override {
        Handlers h = handlers_;
        std::string info = adInfo();
        if (sdkAlive_.expired()) {
            worker_->post(0, [h, info] {
                if (h.onAdDisplayFailed) h.onAdDisplayFailed(info, GONE);
            });
            return;
        }
        AdStandInSettings s = sdk_.settings;
        auto worker = sdk_.worker_;
        // Comes before the flag is lowered, so an ad refused for a display error stays loaded and
        // can be shown once the error is cleared.
        if (refuseShow(*worker, s, isAdReady(), h, info)) return;
        *ready_ = false; // one show per load
        ++*sdk_.shows_;
        auto listeners = sdk_.impressionListeners_;
        int delay = s.eventDelayMs;
        // The overlay can outlast both this ad and the SDK, so its callbacks capture the worker,
        // the handlers and the info by value. The first reports the close after the usual delay,
        // the second a click with none.
        overlay_ = HouseAdOverlay::open(
            s, "house ad (mediation)",
            [worker, h, info, delay] {
                worker->post(delay, [h, info] {
                    if (h.onAdClosed) h.onAdClosed(info);
                });
            },
            [worker, h, info] {
                worker->post(0, [h, info] {
                    if (h.onAdClicked) h.onAdClicked(info);
                });
            });
        answerDisplayed(*worker, delay, h, info, listeners,
                        "ImpressionData[adUnit=house, revenue=0]",
                        "{\"network\":\"house\",\"revenue\":0}");
    }

    void destroyAd() override {
        destroyed_ = true;
        if (overlay_) overlay_->close();
    }

  private:
    static constexpr const char* GONE = "The ad network has been shut down.";
    std::string adInfo() const { return "AdInfo[adUnit=" + unit_ + ", network=house]"; }
    // Read only while sdkAlive_ holds: an ad can outlive the SDK that was installed
    // when it was made (the game keeps its fallback ad across a new install).
    HouseMediationSdk& sdk_;
    std::weak_ptr<int> sdkAlive_;
    std::shared_ptr<AdWorker> worker_; // answers even when the SDK is gone
    std::string unit_;
    Handlers handlers_;
    // Set by the worker when a load succeeds; shared so a late answer finds it alive.
    std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
    bool destroyed_ = false;
    Ref<HouseAdOverlay> overlay_;
};

// Holds copies of the settings and listeners and shares the worker, so it never needs the SDK
// object after creation. In return, later changes to the SDK's settings or listeners do not reach
// it, and its loads and shows are not added to the SDK's counters.
class HouseMediationSdk::Rewarded : public MediationSdk::RewardedAd {
  public:
    Rewarded(std::shared_ptr<AdWorker> w, AdStandInSettings s, std::string unit,
             std::vector<ImpressionListener> listeners)
        : worker_(std::move(w)), settings_(std::move(s)), unit_(std::move(unit)),
          listeners_(std::move(listeners)) {}

    void setHandlers(Handlers h) override { handlers_ = std::move(h); }
    bool isAdReady() const override { return *ready_ && !destroyed_; }

    void loadAd() override { answerLoad(*worker_, settings_, handlers_, adInfo(), ready_); }

    void showAd(const std::string&) override {
        Handlers h = handlers_;
        std::string info = adInfo();
        int delay = settings_.eventDelayMs;
        std::shared_ptr<AdWorker> worker = worker_;
        // As with the interstitial, a refusal leaves the ready flag alone.
        if (refuseShow(*worker, settings_, isAdReady(), h, info)) return;
        *ready_ = false; // one show per load
        std::string reward = "Reward[name=coins, amount=10]";
        overlay_ =
            HouseVideoOverlay::open(settings_, [worker, h, info, reward, delay](bool watched) {
                // The reward first, then the close, both from the network's thread.
                worker->post(delay, [h, info, reward, watched] {
                    // A video watched to the end gives onAdRewarded and then onAdClosed; one
                    // closed early gives onAdClosed alone.
                    if (watched && h.onAdRewarded) h.onAdRewarded(info, reward);
                    if (h.onAdClosed) h.onAdClosed(info);
                });
            });
        answerDisplayed(*worker, delay, h, info, listeners_,
                        "ImpressionData[adUnit=house-video, revenue=0]",
                        "{\"network\":\"house\",\"format\":\"rewarded\",\"revenue\":0}");
    }

    // Closing a video that is still playing ends it as unwatched, so onAdClosed is still posted,
    // without a reward.
    void destroyAd() override {
        destroyed_ = true;
        if (overlay_) overlay_->close();
    }

  private:
    std::string adInfo() const {
        return "AdInfo[adUnit=" + unit_ + ", network=house, format=rewarded]";
    }
    std::shared_ptr<AdWorker> worker_;
    AdStandInSettings settings_;
    std::string unit_;
    std::vector<ImpressionListener> listeners_;
    Handlers handlers_;
    std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
    bool destroyed_ = false;
    Ref<HouseVideoOverlay> overlay_;
};

std::shared_ptr<MediationSdk::RewardedAd>
HouseMediationSdk::createRewardedAd(const std::string& adUnitId) {
    ++creates_;
    // Settings and listeners are fixed here, so register listeners before creating the ad.
    return std::make_shared<Rewarded>(worker_, settings, adUnitId, impressionListeners_);
}

HouseMediationSdk::HouseMediationSdk(AdStandInSettings s) : settings(std::move(s)) {}

std::shared_ptr<MediationSdk::Interstitial>
HouseMediationSdk::createInterstitial(const std::string& adUnitId) {
    ++creates_;
    // Passes the SDK by reference; the ad watches alive_ to learn when that reference has ended.
    return std::make_shared<Ad>(*this, adUnitId);
}

void HouseMediationSdk::init(const std::string& appKey, const std::optional<std::string>&,
                             std::function<void(const std::string&)> onCompleted,
                             std::function<void(const std::string&)> onFailed) {
    // Copied so that the task does not depend on this object. Only a load error makes init fail;
    // missing fill does not. An appKey of "k1" completes with "Config[appKey=k1]".
    AdStandInSettings s = settings;
    worker_->post(s.eventDelayMs, [s, appKey, onCompleted, onFailed] {
        if (s.loadError) {
            if (onFailed) onFailed("Init failed: " + *s.loadError);
        } else if (onCompleted) {
            onCompleted("Config[appKey=" + appKey + "]");
        }
    });
}
