/*
 * Runs one rewarded video after another behind a button. Creation takes the neighbouring Button,
 * turns it off and, if the mediation SDK has started, creates the ad, wires its handlers and asks
 * for the first load. The handlers only post to the inbox, and handleEvents passes each event to
 * its method on the main thread. A loaded video turns the button on, a click turns it off and
 * shows the video, and the reward pays the coins and requests the next load.
 */
#include "RewardedAdsButton.h"
#include "LevelPlayInit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/config/AppParams.h"
#include "framework/log/Logs.h"
#include "framework/platform/Platform.h"

void RewardedAdsButton::onCreate() {
    _showAdButton = sceneObject()->getComponent<Button>();
    // Off before EnableAds, which can return early: from here on only a Loaded event turns the
    // button on.
    if (Button* b = _showAdButton.get()) b->setInteractable(false);
    EnableAds();
}

// The choice is iPhone or not: every other platform, a desktop build included, gets the Android
// id.
std::string RewardedAdsButton::getUnityID() {
    return Platform::isIPhone() ? AppParams::unityRewardsBannerIOS()
                                : AppParams::unityRewardsBannerAndroid();
}

void RewardedAdsButton::EnableAds() {
    if (!LevelPlayInit::isLevelPlayEnable()) return;
    MediationSdk* sdk = MediationSdk::current();
    if (!sdk) return;
    // Held weakly by the SDK's process-wide listener list: once this button is gone its
    // listener stays behind, silent.
    std::weak_ptr<EventInbox<Event>> weak = inbox_;
    auto post = [weak](Event::Kind k, const std::string& a = {}, const std::string& b = {}) {
        // The lock keeps the inbox alive until the post is done, even if the button is destroyed
        // on the main thread meanwhile. Once the inbox is gone, the event is dropped.
        if (auto inbox = weak.lock()) inbox->post({k, a, b});
    };
    // Added before the ad is created, so impression data is logged even when createRewardedAd
    // returns null. The event is process-wide, so the listener is not tied to this button's own
    // ad.
    sdk->addImpressionDataReadyListener([post](const std::string& text, const std::string& all) {
        post(Event::Kind::Impression, text, all);
    });
    rewardedVideoAd = sdk->createRewardedAd(getUnityID());
    if (!rewardedVideoAd) return;
    MediationSdk::RewardedAd::Handlers h;
    h.onAdLoaded = [post](const std::string& info) { post(Event::Kind::Loaded, info); };
    h.onAdLoadFailed = [post](const std::string& error) { post(Event::Kind::LoadFailed, error); };
    h.onAdDisplayed = [post](const std::string& info) { post(Event::Kind::Displayed, info); };
    h.onAdDisplayFailed = [post](const std::string& info, const std::string& error) {
        post(Event::Kind::DisplayFailed, info, error);
    };
    h.onAdRewarded = [post](const std::string& info, const std::string& reward) {
        post(Event::Kind::Rewarded, info, reward);
    };
    h.onAdClicked = [post](const std::string& info) { post(Event::Kind::Clicked, info); };
    h.onAdClosed = [post](const std::string& info) { post(Event::Kind::Closed, info); };
    h.onAdInfoChanged = [post](const std::string& info) { post(Event::Kind::InfoChanged, info); };
    // Handlers go in before the load is requested; a result that came back quickly would otherwise
    // find nobody listening, and the button would stay off.
    rewardedVideoAd->setHandlers(std::move(h));
    rewardedVideoAd->loadAd();
    // The click handler holds a Ref instead of a bare this and looks the component up on each
    // click, doing nothing when the Ref comes back null.
    Ref<RewardedAdsButton> self(this);
    if (Button* b = _showAdButton.get())
        b->addListener([self] {
            if (auto* r = self.get()) r->ShowAd();
        });
}

// Runs on a click. The ad is asked again whether it is ready, because the Loaded event that
// enabled the button may be long past.
void RewardedAdsButton::ShowAd() {
    // Turned off before the show, so a second tap cannot request the same video twice. The next
    // Loaded event turns it on again.
    if (Button* b = _showAdButton.get()) b->setInteractable(false);
    if (rewardedVideoAd && rewardedVideoAd->isAdReady()) {
        Logs::debug("[LevelPlaySample] Showing Rewarded Video Ad");
        rewardedVideoAd->showAd();
    }
}

// The one place that makes the button clickable, reached for the first load and for each reload
// after a reward.
void RewardedAdsButton::RewardedVideoOnLoadedEvent(const std::string& adInfo) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnLoadedEvent With AdInfo: " + adInfo);
    if (Button* b = _showAdButton.get()) b->setInteractable(true);
}

void RewardedAdsButton::RewardedVideoOnAdLoadFailedEvent(const std::string& error) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdLoadFailedEvent With Error: " + error);
    if (Button* b = _showAdButton.get()) b->setInteractable(false);
}

void RewardedAdsButton::RewardedVideoOnAdDisplayedEvent(const std::string& adInfo) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdDisplayedEvent With AdInfo: " +
                adInfo);
}

void RewardedAdsButton::RewardedVideoOnAdDisplayedFailedEvent(const std::string& adInfo,
                                                              const std::string& error) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdDisplayedFailedEvent With AdInfo: " +
                adInfo + " and Error: " + error);
}

void RewardedAdsButton::RewardedVideoOnAdRewardedEvent(const std::string& adInfo,
                                                       const std::string& reward) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdRewardedEvent With AdInfo: " + adInfo +
                " and Reward: " + reward);
    // The amount the SDK names is only logged: the game pays its own.
    CoinsHelper::upCoins(this, AppParams::rewardedCoins);
    // Closes the cycle: the button has been off since the click, and the Loaded event of this new
    // request turns it back on.
    if (rewardedVideoAd) rewardedVideoAd->loadAd();
}

void RewardedAdsButton::RewardedVideoOnAdClickedEvent(const std::string& adInfo) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdClickedEvent With AdInfo: " + adInfo);
}

void RewardedAdsButton::RewardedVideoOnAdClosedEvent(const std::string& adInfo) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdClosedEvent With AdInfo: " + adInfo);
}

void RewardedAdsButton::RewardedVideoOnAdInfoChangedEvent(const std::string& adInfo) {
    Logs::debug("[LevelPlaySample] Received RewardedVideoOnAdInfoChangedEvent With AdInfo " +
                adInfo);
}

// Static because it only logs and touches neither the button nor the ad.
void RewardedAdsButton::ImpressionDataReadyEvent(const std::string& text,
                                                 const std::string& allData) {
    Logs::debug("[LevelPlaySample] Received ImpressionDataReadyEvent ToString(): " + text);
    Logs::debug("[LevelPlaySample] Received ImpressionDataReadyEvent allData: " + allData);
}

// Deals with the events in the order take() hands them over. Since the coins and the button are
// changed from here, it must be called on the main thread.
void RewardedAdsButton::handleEvents() {
    for (Event& e : inbox_->take()) {
        // The try sits inside the loop, so one failing event does not cost the rest: if paying a
        // reward throws, a Closed event in the same batch is still handled. Only exceptions
        // derived from std::exception are caught.
        try {
            // The second text, b, is filled only for DisplayFailed, Rewarded and Impression; for
            // the other kinds it stays empty and is not passed on.
            switch (e.kind) {
            case Event::Kind::Loaded:
                RewardedVideoOnLoadedEvent(e.a);
                break;
            case Event::Kind::LoadFailed:
                RewardedVideoOnAdLoadFailedEvent(e.a);
                break;
            case Event::Kind::Displayed:
                RewardedVideoOnAdDisplayedEvent(e.a);
                break;
            case Event::Kind::DisplayFailed:
                RewardedVideoOnAdDisplayedFailedEvent(e.a, e.b);
                break;
            case Event::Kind::Rewarded:
                RewardedVideoOnAdRewardedEvent(e.a, e.b);
                break;
            case Event::Kind::Clicked:
                RewardedVideoOnAdClickedEvent(e.a);
                break;
            case Event::Kind::Closed:
                RewardedVideoOnAdClosedEvent(e.a);
                break;
            case Event::Kind::InfoChanged:
                RewardedVideoOnAdInfoChangedEvent(e.a);
                break;
            case Event::Kind::Impression:
                ImpressionDataReadyEvent(e.a, e.b);
                break;
            }
        } catch (const std::exception& ex) {
            Logs::exception(ex, this);
        }
    }
}

void RewardedAdsButton::onDestroy() {
    // The Ref is checked because the button may already be gone when the component is destroyed.
    if (Button* b = _showAdButton.get()) b->removeAllListeners();
}
