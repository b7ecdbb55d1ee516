/*
 * Shows full-screen ads from two sources, the ad SDK first and the mediation SDK as fallback, and
 * spaces them out in time. The public calls check the pacing and end in showInterstitialSure. A
 * readiness check that fails also starts a load, so an ad missing now may be there for a later
 * call. SDK callbacks only post to the shared inbox; the update of the one kept instance takes the
 * events, stores loaded ads and starts the fallback when a load fails.
 */
#include "FullBanner.h"
#include "Admob.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/config/AppParams.h"
#include "framework/log/Logs.h"
#include "framework/platform/Platform.h"
#include <chrono>
#include <cstdio>

namespace {
// A double has room for the distance from the earliest time point to now, which would overflow in
// integer clock ticks.
double seconds(WallClock::TimePoint t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

std::string number(double v) {
    char buf[64];
    // Up to 15 significant digits without trailing zeros: 2.5 gives "2.5" and 3.0 gives "3". The
    // longest result fits the buffer easily.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}
} // namespace

// ---- Entry points -------------------------------------------------------------------

void FullBanner::showInterstitial() {
    // The time is tested before any readiness check, so a call that comes too early neither shows
    // nor loads an ad.
    if (FullBanner* fb = instance_.get(); fb && HaPassatTemps()) fb->showInterstitialSure();
}

void FullBanner::showInterstitialOneTime() {
    // Skips the waiting time and looks only at isShowed_, which an ad from either source sets. A
    // call that found no ad ready leaves it false, so the next call tries again.
    if (FullBanner* fb = instance_.get(); fb && !isShowed_) fb->showInterstitialSure();
}

void FullBanner::LoadAds() {
    // Called for its side effect: when no ad is ready, it starts loading one.
    if (Admob::isAdmob()) isAdmobReady();
}

bool FullBanner::HaPassatTemps() {
    // nextTimeAd_ is the moment from which an ad may show, so elapsed is negative during the wait.
    // With that moment at 1000 s, a call at 970 gives -30 and is refused, and one at 1001 gives 1
    // and passes; exactly 0 is still refused. With no moment set, the count runs from the earliest
    // time point, so the first ad passes.
    double elapsed = nextTimeAd_ ? seconds(WallClock::now()) - seconds(*nextTimeAd_)
                                 : seconds(WallClock::now()) - seconds(WallClock::TimePoint::min());
    bool passed = elapsed > 0;
    Logs::info(std::string("Sha de mostrar anunci: ") + (passed ? "True" : "False") +
               " tempspassat: " + number(elapsed));
    return passed;
}

void FullBanner::AddTime(double s) {
    // Counts from now and replaces the earlier moment, without adding to it: 30 s set at 100 gives
    // 130, and 60 s set at 110 then gives 170.
    nextTimeAd_ = WallClock::now() + std::chrono::duration_cast<WallClock::TimePoint::duration>(
                                         std::chrono::duration<double>(s));
}

void FullBanner::showInterstitialSure() {
    if (!Admob::isAdmob()) return;
    try {
        // The order sets the preference. When neither source is ready, both checks have started a
        // load and nothing is shown in this call.
        if (isAdmobReady()) {
            // The flag and the waiting time are written before show, so they hold even if it
            // throws. Each source has its own waiting time.
            isShowed_ = true;
            AddTime(AppParams::SECONDS_AFTER_ADMOB);
            interstitial_->show();
        } else if (isUnityReady()) {
            isShowed_ = true;
            AddTime(AppParams::SECONDS_AFTER_UNITY);
            ShowUnityAd();
        }
    } catch (const std::exception& e) {
        Logs::exception(e);
    }
}

// ---- Ad SDK -------------------------------------------------------------------------

bool FullBanner::isAdmobReady() {
    // An ad that is held but can no longer be shown counts as missing; the load below destroys it
    // first.
    if (interstitial_ && interstitial_->canShowAd()) return true;
    LoadInterstitialAd(Platform::isIPhone() ? AppParams::admobIphoneFullid()
                                            : AppParams::admobAndroidFullid());
    return false;
}

void FullBanner::LoadInterstitialAd(const std::string& _adUnitId) {
    if (interstitial_) DestroyAd();
    AdSdk* sdk = AdSdk::current();
    if (!sdk) {
        Logs::warn("No ad SDK is installed; no interstitial is loaded");
        return;
    }
    Logs::debug("Loading interstitial ad.");
    // The callback holds the inbox and not this, since it may run on the SDK's thread after this
    // object is gone.
    std::shared_ptr<Inbox> inbox = inbox_;
    sdk->loadInterstitial(_adUnitId, [inbox](std::shared_ptr<AdSdk::Interstitial> ad,
                                             std::optional<std::string> error) {
        // An error wins even if an ad came with it. Neither of the two gets its own kind, and both
        // failures lead to the fallback.
        if (error)
            inbox->post({Event::Kind::LoadFailed, nullptr, *error, {}, 0});
        else if (!ad)
            inbox->post({Event::Kind::LoadEmpty, nullptr, {}, {}, 0});
        else
            inbox->post({Event::Kind::Loaded, std::move(ad), {}, {}, 0});
    });
}

void FullBanner::DestroyAd() {
    if (!interstitial_) return;
    Logs::debug("Destroying interstitial ad.");
    // The SDK's ad is told to go before our reference is dropped, as other holders may keep the
    // object itself alive.
    interstitial_->destroy();
    interstitial_.reset();
}

void FullBanner::RegisterEventHandlers(const std::shared_ptr<AdSdk::Interstitial>& ad) {
    if (!ad) return;
    // The handlers capture only the inbox; holding the ad as well would make it own itself through
    // its handlers.
    std::shared_ptr<Inbox> inbox = inbox_;
    AdSdk::Interstitial::Handlers h;
    h.onPaid = [inbox](int64_t value, const std::string& currency) {
        inbox->post({Event::Kind::Paid, nullptr, currency, {}, value});
    };
    h.onImpressionRecorded = [inbox] {
        inbox->post({Event::Kind::Impression, nullptr, {}, {}, 0});
    };
    h.onClicked = [inbox] { inbox->post({Event::Kind::Clicked, nullptr, {}, {}, 0}); };
    h.onFullScreenOpened = [inbox] { inbox->post({Event::Kind::Opened, nullptr, {}, {}, 0}); };
    h.onFullScreenClosed = [inbox] { inbox->post({Event::Kind::Closed, nullptr, {}, {}, 0}); };
    h.onFullScreenFailed = [inbox](const std::string& error) {
        inbox->post({Event::Kind::OpenFailed, nullptr, error, {}, 0});
    };
    ad->setHandlers(std::move(h));
}

// ---- Mediation SDK ------------------------------------------------------------------

bool FullBanner::isUnityReady() {
    // Works as isAdmobReady does: false means that a new load was requested, if the SDK is there.
    if (interstitialAd_ && interstitialAd_->isAdReady()) return true;
    EnableUnityAds();
    return false;
}

void FullBanner::EnableUnityAds() {
    // The old interstitial goes even when no SDK is found below, so interstitialAd_ is then empty.
    DestroyAdUnity();
    MediationSdk* sdk = MediationSdk::current();
    if (!sdk) {
        Logs::warn("No mediation SDK is installed; no fallback interstitial is loaded");
        return;
    }
    std::shared_ptr<Inbox> inbox = inbox_;
    // Once per run: every further subscription would log each impression once more.
    if (!impressionListenerAdded_) {
        impressionListenerAdded_ = true;
        sdk->addImpressionDataReadyListener(
            [inbox](const std::string& text, const std::string& allData) {
                inbox->post({Event::Kind::ImpressionData, nullptr, text, allData, 0});
            });
    }
    interstitialAd_ = sdk->createInterstitial(getUnityID());
    // With no object there is nothing to load; the next isUnityReady finds it empty and tries
    // again.
    if (!interstitialAd_) return;
    // Builds the handler for events that carry a single string. The kind is captured by value
    // because the handler outlives this call.
    auto info = [inbox](Event::Kind k) {
        return [inbox, k](const std::string& adInfo) { inbox->post({k, nullptr, adInfo, {}, 0}); };
    };
    MediationSdk::Interstitial::Handlers h;
    h.onAdLoaded = info(Event::Kind::UnityLoaded);
    h.onAdLoadFailed = info(Event::Kind::UnityLoadFailed);
    h.onAdDisplayed = info(Event::Kind::UnityDisplayed);
    h.onAdDisplayFailed = [inbox](const std::string& adInfo, const std::string& error) {
        // The only handler here with two strings: the ad info goes in a and the error in b.
        inbox->post({Event::Kind::UnityDisplayFailed, nullptr, adInfo, error, 0});
    };
    h.onAdClicked = info(Event::Kind::UnityClicked);
    h.onAdClosed = info(Event::Kind::UnityClosed);
    h.onAdInfoChanged = info(Event::Kind::UnityInfoChanged);
    interstitialAd_->setHandlers(std::move(h));
    // Comes after setHandlers, so that a quick result already finds its handler.
    LoadUnityAd();
}

void FullBanner::LoadUnityAd() {
    Logs::debug("Loading Ad: " + getUnityID());
    if (interstitialAd_) interstitialAd_->loadAd();
}

void FullBanner::ShowUnityAd() {
    Logs::error("Showing Ad: " + getUnityID());
    if (interstitialAd_) interstitialAd_->showAd();
}

std::string FullBanner::getUnityID() {
    // Every platform other than the iPhone gets the Android id.
    return Application::platform() == RuntimePlatform::IPhonePlayer
               ? AppParams::unityFullBannerIOS()
               : AppParams::unityFullBannerAndroid();
}

void FullBanner::DestroyAdUnity() {
    if (!interstitialAd_) return;
    Logs::debug("Destroying interstitial ad.");
    interstitialAd_->destroyAd();
    interstitialAd_.reset();
}

// ---- Lifecycle ----------------------------------------------------------------------

void FullBanner::onStart() {
    // The first one to start becomes the instance and stays across scene loads. A later copy
    // destroys its whole scene object, so nothing else that must survive should sit on it.
    if (!instance_) {
        instance_ = this;
        Runtime::instance().keepOnLoad(sceneObject());
    } else if (instance_.get() != this) {
        Runtime::instance().destroy(sceneObject());
    }
}

void FullBanner::onUpdate() {
    // A copy waiting to be destroyed takes no events.
    if (instance_.get() == this) handleEvents();
}

void FullBanner::handleEvents() {
    // Takes the whole batch at once; what is posted while it is handled waits for the next update.
    for (Event& e : inbox_->take()) {
        try {
            switch (e.kind) {
            case Event::Kind::Loaded:
                Logs::debug("Interstitial ad loaded with response : " + e.ad->responseInfo());
                // Two loads can overlap, as one may be requested before the other answers. The ad
                // that arrives last is kept and the earlier one is destroyed.
                if (interstitial_ && interstitial_ != e.ad) DestroyAd();
                interstitial_ = e.ad;
                // Attached in the same step that stores the ad, so its handlers are in place
                // before showInterstitialSure can reach it.
                RegisterEventHandlers(e.ad);
                break;
            case Event::Kind::LoadFailed:
                Logs::error("Interstitial ad failed to load an ad with error : " + e.a);
                // Loads the fallback now, so that it can be ready when the next ad is asked for.
                EnableUnityAds();
                break;
            case Event::Kind::LoadEmpty:
                Logs::error(
                    "Unexpected error: Interstitial load event fired with null ad and null error.");
                EnableUnityAds();
                break;
            case Event::Kind::Paid:
                Logs::debug("Interstitial ad paid " + std::to_string(e.value) + " " + e.a + ".");
                break;
            case Event::Kind::Impression:
                Logs::debug("Interstitial ad recorded an impression.");
                break;
            case Event::Kind::Clicked:
                Logs::debug("Interstitial ad was clicked.");
                break;
            case Event::Kind::Opened:
                Logs::debug("Interstitial ad full screen content opened.");
                break;
            case Event::Kind::Closed:
                Logs::debug("Interstitial ad full screen content closed.");
                // Prepares the next ad: if the closed one cannot be shown again, this destroys it
                // and loads another.
                if (Admob::isAdmob()) isAdmobReady();
                break;
            case Event::Kind::OpenFailed:
                Logs::error("Interstitial ad failed to open full screen content with error : " +
                            e.a);
                break;
            case Event::Kind::UnityLoaded:
                Logs::debug("[LevelPlaySample] Received InterstitialOnAdLoadedEvent With AdInfo: " +
                            e.a);
                break;
            case Event::Kind::UnityLoadFailed:
                // No retry here; a later isUnityReady starts a new load if there is still no ad.
                Logs::debug(
                    "[LevelPlaySample] Received InterstitialOnAdLoadFailedEvent With Error: " +
                    e.a);
                break;
            case Event::Kind::UnityDisplayed:
                Logs::debug(
                    "[LevelPlaySample] Received InterstitialOnAdDisplayedEvent With AdInfo: " +
                    e.a);
                break;
            case Event::Kind::UnityDisplayFailed:
                Logs::debug(
                    "[LevelPlaySample] Received InterstitialOnAdDisplayFailedEvent With AdInfo: " +
                    e.a + " and Error: " + e.b);
                break;
            case Event::Kind::UnityClicked:
                Logs::debug(
                    "[LevelPlaySample] Received InterstitialOnAdClickedEvent With AdInfo: " + e.a);
                break;
            case Event::Kind::UnityClosed:
                Logs::debug("[LevelPlaySample] Received InterstitialOnAdClosedEvent With AdInfo: " +
                            e.a);
                // Goes back to the preferred source; the fallback is loaded again only if that
                // load fails or a later show finds neither ready.
                if (Admob::isAdmob()) isAdmobReady();
                break;
            case Event::Kind::UnityInfoChanged:
                Logs::debug(
                    "[LevelPlaySample] Received InterstitialOnAdInfoChangedEvent With AdInfo: " +
                    e.a);
                break;
            case Event::Kind::ImpressionData:
                Logs::debug("[LevelPlaySample] Received ImpressionDataReadyEvent ToString(): " +
                            e.a);
                Logs::debug("[LevelPlaySample] Received ImpressionDataReadyEvent allData: " + e.b);
                break;
            }
        } catch (const std::exception& ex) {
            Logs::exception(ex);
        }
    }
}

void FullBanner::resetForTests() {
    instance_ = nullptr;
    isShowed_ = false;
    nextTimeAd_.reset();
    interstitialAd_.reset();
    // Callbacks given out earlier still post to the old inbox, the impression listener among them.
    // That is why its flag is cleared too: the next run must subscribe with the new inbox.
    inbox_ = std::make_shared<Inbox>();
    impressionListenerAdded_ = false;
}
