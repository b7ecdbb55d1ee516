#pragma once
#include "ConsentSdk.h"
#include "EventInbox.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <atomic>
#include <memory>
#include <optional>
#include <string>

class FullBanner;
class AdmobSmall;

// Consent first, then the ad SDK: before its first frame it brings the player's consent
// status up to date, shows the consent form when one is required and, once the consent
// SDK allows ad requests, starts the ad SDK in the next frame; the start brings up the
// banner and preloads an interstitial. It runs again at each load of its scene.
//
// The consent SDK answers on its own thread: the update's answer is queued and acted on
// in the update, the form's dismissal only raises a flag that the update consumes.
class UmpManager2 : public Component {
  public:
    Ref<FullBanner> fullBanner;
    Ref<AdmobSmall> admobSmall;

    void onStart() override;
    void onUpdate() override;
    void OnConsentInfoUpdated(const std::optional<std::string>& consentError);
    void StartAdsSDK();
    // What the partner networks are told: the player's own answer.
    void acceptConcentFormUnity();

    // Raised by the form's dismissal handler, consumed by the update.
    bool isMobileAdsSdkInitialized() const { return _isMobileAdsSdkInitialized->load(); }

  private:
    // The start's follow-up, on the main thread once the SDK says it has started.
    Sequence afterAdsStarted();
    std::shared_ptr<std::atomic<bool>> adsStarted_;
    // Shared with the handlers, which may outlive the component.
    std::shared_ptr<std::atomic<bool>> _isMobileAdsSdkInitialized =
        std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<EventInbox<std::optional<std::string>>> updates_ =
        std::make_shared<EventInbox<std::optional<std::string>>>();
};
