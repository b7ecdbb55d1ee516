#include "UmpManager2.h"
#include "AdSdk.h"
#include "Admob.h"
#include "AdmobSmall.h"
#include "FullBanner.h"
#include "MediationSdk.h"
#include "engine/log/Log.h"
#include "framework/log/Logs.h"

void UmpManager2::onStart() {
    ConsentSdk* sdk = ConsentSdk::current();
    if (!sdk) {
        Logs::warn("No consent SDK is installed; no ads are started");
        return;
    }
    ConsentSdk::RequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    std::weak_ptr<EventInbox<std::optional<std::string>>> updates = updates_;
    sdk->update(request, [updates](std::optional<std::string> error) {
        if (auto inbox = updates.lock()) inbox->post(std::move(error));
    });
}

void UmpManager2::onUpdate() {
    // The flag first: a start asked for in this frame happens in the next one.
    if (_isMobileAdsSdkInitialized->exchange(false)) StartAdsSDK();
    for (auto& error : updates_->take())
        OnConsentInfoUpdated(error);
}

void UmpManager2::OnConsentInfoUpdated(const std::optional<std::string>& consentError) {
    if (consentError) {
        Log::error("UMP Error: " + *consentError);
        return;
    }
    ConsentSdk* sdk = ConsentSdk::current();
    if (!sdk) return;
    std::shared_ptr<std::atomic<bool>> flag = _isMobileAdsSdkInitialized;
    sdk->loadAndShowConsentFormIfRequired([flag](std::optional<std::string> formError) {
        if (formError) Log::error("Form Error: " + *formError);
        if (ConsentSdk* s = ConsentSdk::current(); s && s->canRequestAds()) *flag = true;
    });
}

void UmpManager2::StartAdsSDK() {
    Log::info("Inicializando SDK de Anuncios...");
    acceptConcentFormUnity();
    if (!Admob::isAdmob()) return;
    AdSdk* sdk = AdSdk::current();
    if (!sdk) {
        Logs::warn("No ad SDK is installed; no banner and no interstitial");
        return;
    }
    // The start completes on the SDK's thread: its follow-up waits for the main thread.
    auto started = std::make_shared<std::atomic<bool>>(false);
    adsStarted_ = started;
    sdk->initialize([started] { *started = true; });
    startSequence(afterAdsStarted());
}

Sequence UmpManager2::afterAdsStarted() {
    // Captures only this: the sequence ends with the component.
    co_await waitUntil([this] { return adsStarted_ && adsStarted_->load(); });
    if (AdmobSmall* banner = admobSmall.get()) banner->CargarAnuncio();
    if (FullBanner* fb = fullBanner.get(); fb && Admob::isAdmob()) fb->isAdmobReady();
}

void UmpManager2::acceptConcentFormUnity() {
    // The player's answer, as the rules ask: where no consent is required nobody was
    // asked and the partners may personalise; where it is, only an "Accept" counts.
    ConsentSdk* consent = ConsentSdk::current();
    bool given = false;
    if (consent) {
        std::optional<bool> answer = consent->playerConsent();
        given = answer ? *answer : !consent->consentRequired();
    }
    if (AdSdk* ads = AdSdk::current()) {
        ads->setPartnerMetaData(AdSdk::Partner::MediationNetwork, "do_not_sell", "true");
        ads->setPartnerConsent(AdSdk::Partner::SecondNetwork, "gdpr.consent", given);
    }
    if (MediationSdk* mediation = MediationSdk::current()) mediation->setConsent(given);
}
