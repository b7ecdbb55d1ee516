#pragma once
#include "AdStandInSettings.h"
#include "AdWorker.h"
#include "framework/ads/ConsentSdk.h"
#include <atomic>
#include <memory>
#include <optional>
#include <string>

// Stand-in for the consent SDK. The "consent" setting says what it finds: required
// (the form shows until the player answers it once), not_required, error (the update
// fails) or form_error (the form cannot be loaded; ads may be requested only with an
// answer kept from before). The answer is kept in the data folder, in "consent.txt", as
// a real consent SDK keeps it on the device. Answers come from the stand-in's thread.
class HouseConsentSdk : public ConsentSdk {
  public:
    static constexpr const char* FILE_NAME = "consent.txt";

    explicit HouseConsentSdk(AdStandInSettings s = {});
    AdStandInSettings settings;

    void update(const RequestParameters& params, Done done) override;
    void loadAndShowConsentFormIfRequired(Done dismissed) override;
    bool canRequestAds() const override;
    std::optional<bool> playerConsent() const override;
    bool consentRequired() const override {
        return settings.consent != AdStandInSettings::Consent::NotRequired;
    }

    // The answer kept in the data folder; none when absent or unreadable.
    static std::optional<bool> storedAnswer();
    // False (and the reason logged) when it cannot be kept; the answer then lasts the run.
    static bool storeAnswer(bool accepted);

    void drain() { worker_->drain(); }
    int formsShown() const { return forms_; }

  private:
    std::shared_ptr<AdWorker> worker_ = std::make_shared<AdWorker>();
    // -1 no answer, 0 refused, 1 accepted; read from any thread.
    std::shared_ptr<std::atomic<int>> answer_ = std::make_shared<std::atomic<int>>(-1);
    std::atomic<bool> updated_{false};
    int forms_ = 0;
};
