#pragma once
#include "EventInbox.h"
#include "MediationSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string>

class Button;

// A button that plays a rewarded video of the mediation SDK and pays
// AppParams::rewardedCoins (with the "+ 10" toast) for each video watched to the end.
// It is clickable only while a video is loaded.
//
// To use it, add it to the scene object that holds the Button, after the Button:
//
//     Button* b = UiKit::tagButton(parent, "ButtonVideo", rect, ...);
//     b->sceneObject()->addComponent<RewardedAdsButton>();
//
// It takes that button on creation, so it must be created after LevelPlayInit has
// started the mediation SDK (the main scene starts it); created earlier, the button
// stays off for the life of the component. Destroying it removes every click handler
// of the button.
//
// The SDK's events arrive on its thread; they are posted here and acted on in the
// update, on the main thread, so the wallet and the button are only touched there.
class RewardedAdsButton : public Component {
  public:
    Ref<Button> _showAdButton;
    std::shared_ptr<MediationSdk::RewardedAd> rewardedVideoAd;

    void EnableAds();
    void ShowAd();
    static std::string getUnityID();

    void RewardedVideoOnLoadedEvent(const std::string& adInfo);
    void RewardedVideoOnAdLoadFailedEvent(const std::string& error);
    void RewardedVideoOnAdDisplayedEvent(const std::string& adInfo);
    void RewardedVideoOnAdDisplayedFailedEvent(const std::string& adInfo, const std::string& error);
    void RewardedVideoOnAdRewardedEvent(const std::string& adInfo, const std::string& reward);
    void RewardedVideoOnAdClickedEvent(const std::string& adInfo);
    void RewardedVideoOnAdClosedEvent(const std::string& adInfo);
    void RewardedVideoOnAdInfoChangedEvent(const std::string& adInfo);
    static void ImpressionDataReadyEvent(const std::string& text, const std::string& allData);

    void onCreate() override;
    void onUpdate() override { handleEvents(); }
    void onDestroy() override;
    // Acts on the events the SDK posted (the update does this every frame).
    void handleEvents();

  private:
    struct Event {
        enum class Kind {
            Loaded,
            LoadFailed,
            Displayed,
            DisplayFailed,
            Rewarded,
            Clicked,
            Closed,
            InfoChanged,
            Impression
        } kind;
        std::string a, b;
    };
    std::shared_ptr<EventInbox<Event>> inbox_ = std::make_shared<EventInbox<Event>>();
};
