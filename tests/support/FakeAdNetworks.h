/*
 * Stands in for an ad SDK, a mediation SDK and a consent SDK in tests. The test sets public fields
 * that decide the answers, the code under test calls the SDK interfaces, and counters, flags and
 * lists keep what it asked for. Ads and banners are handed out as shared pointers with a second
 * copy kept in the fake, so a test can still inspect one or fire its handlers after the caller has
 * let go. Where an at-once switch is off, the callback is stored for the test to call, which makes
 * the time before the answer testable.
 */
#pragma once
#include "framework/ads/AdSdk.h"
#include "framework/ads/ConsentSdk.h"
#include "framework/ads/MediationSdk.h"
#include <memory>
#include <string>
#include <vector>

// Ad networks that answer at once, inside the call, through the same handlers a real
// SDK calls from its thread; the pacer still acts on them only in its next update.
class FakeAdSdk : public AdSdk {
  public:
    // Loaded from creation, since loadInterstitial() hands it over as a finished load. show()
    // calls none of the handlers: the test plays the rest of the ad's life by calling them through
    // the copy in ads.
    struct Ad : Interstitial {
        bool loaded = true, shown = false, destroyed = false;
        Handlers handlers;
        bool canShowAd() const override { return loaded && !shown && !destroyed; }
        void show() override { shown = true; }
        void destroy() override { destroyed = true; }
        std::string responseInfo() const override { return "fake response"; }
        void setHandlers(Handlers h) override { handlers = std::move(h); }
    };

    // loadAd() counts the request and reports nothing, so the test decides the outcome by calling
    // the handlers. shown follows the latest show() or hide(), and destroy() leaves it as it was.
    struct Banner : BannerView {
        std::string unit;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool shown = false, destroyed = false;
        int loads = 0;
        Handlers handlers;
        void setHandlers(Handlers h) override { handlers = std::move(h); }
        void loadAd() override { ++loads; }
        void show() override { shown = true; }
        void hide() override { shown = false; }
        void destroy() override { destroyed = true; }
    };

    bool fill = true;
    std::vector<std::string> loadedUnits;
    std::vector<std::shared_ptr<Ad>> ads;
    std::vector<std::shared_ptr<Banner>> banners;
    int starts = 0;
    // Held until the test calls it, as the SDK's thread would later.
    std::function<void()> pendingStart;
    bool startAtOnce = true;
    // "partner:key=value", in the order of the calls.
    std::vector<std::string> partnerCalls;

    // starts goes up before the answer, so a held start is counted too. A second call while one is
    // held replaces pendingStart.
    void initialize(std::function<void()> done) override {
        ++starts;
        if (startAtOnce)
            done();
        else
            pendingStart = std::move(done);
    }
    // The height is 84 for any width, so a test can expect a fixed number.
    AdSize anchoredAdaptiveBannerSize(int width) override { return {width, 84}; }
    std::shared_ptr<BannerView> createBannerView(const std::string& unit, AdSize size,
                                                 AdPosition position) override {
        auto b = std::make_shared<Banner>();
        b->unit = unit;
        b->size = size;
        b->position = position;
        banners.push_back(b);
        return b;
    }
    void setPartnerMetaData(Partner p, const std::string& key, const std::string& value) override {
        partnerCalls.push_back(name(p) + ":" + key + "=" + value);
    }
    // Shares its list with the metadata calls, so a test can check the order between the two
    // kinds. Key "k" set to true for MediationNetwork is kept as "mediation:k=true".
    void setPartnerConsent(Partner p, const std::string& key, bool value) override {
        partnerCalls.push_back(name(p) + ":" + key + "=" + (value ? "true" : "false"));
    }
    static std::string name(Partner p) {
        return p == Partner::MediationNetwork ? "mediation" : "second";
    }
    // The unit is recorded before fill is looked at, so a failed load shows up in loadedUnits but
    // adds nothing to ads. A filled ad is stored before done runs and can be found in ads from
    // inside the callback.
    void loadInterstitial(const std::string& unit, LoadDone done) override {
        loadedUnits.push_back(unit);
        if (!fill) return done(nullptr, "No fill.");
        auto ad = std::make_shared<Ad>();
        ads.push_back(ad);
        done(ad, std::nullopt);
    }
    // Counts ads that were shown, not calls to show(): one ad shown twice adds 1.
    int shows() const {
        int n = 0;
        for (auto& a : ads)
            n += a->shown;
        return n;
    }
};

class FakeMediationSdk : public MediationSdk {
  public:
    // Reusable: showAd() clears ready, and another loadAd() sets it again from the value fill has
    // at that moment. Loading reads the fake through sdk, so the fake must still exist then.
    struct Ad : Interstitial {
        std::string unit;
        bool ready = false, destroyed = false;
        int shows = 0;
        FakeMediationSdk* sdk = nullptr;
        Handlers handlers;
        void setHandlers(Handlers h) override { handlers = std::move(h); }
        void loadAd() override {
            // Set before the handlers run, so a handler that asks isAdReady() sees the new state.
            ready = sdk->fill;
            if (ready && handlers.onAdLoaded) handlers.onAdLoaded("info");
            if (!ready && handlers.onAdLoadFailed) handlers.onAdLoadFailed("No fill");
        }
        bool isAdReady() const override { return ready && !destroyed; }
        void showAd(const std::string&) override {
            ++shows;
            ready = false;
        }
        void destroyAd() override { destroyed = true; }
    };

    // Unlike the interstitial, loading is just counted: ready stays false until the test sets it,
    // and the test calls the handlers itself.
    struct Rewarded : RewardedAd {
        std::string unit;
        bool ready = false, destroyed = false;
        int loads = 0, shows = 0;
        Handlers handlers;
        void setHandlers(Handlers h) override { handlers = std::move(h); }
        void loadAd() override { ++loads; }
        bool isAdReady() const override { return ready && !destroyed; }
        void showAd(const std::string&) override {
            ++shows;
            ready = false;
        }
        void destroyAd() override { destroyed = true; }
    };

    bool fill = true;
    std::vector<std::shared_ptr<Ad>> ads;
    std::vector<std::shared_ptr<Rewarded>> rewarded;
    int impressionListeners = 0;
    int inits = 0;
    // Start-up answers: at once with success, or held for the test to answer.
    bool initAtOnce = true;
    std::function<void(const std::string&)> initOk, initFailed;
    // Empty until setConsent() is called, which tells a choice that was never passed on from a
    // refusal.
    std::optional<bool> consent;

    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unit) override {
        auto ad = std::make_shared<Rewarded>();
        ad->unit = unit;
        rewarded.push_back(ad);
        return ad;
    }

    std::shared_ptr<Interstitial> createInterstitial(const std::string& unit) override {
        auto ad = std::make_shared<Ad>();
        ad->unit = unit;
        ad->sdk = this;
        ads.push_back(ad);
        return ad;
    }
    // The listener is counted and dropped, so no impression data reaches it from here.
    void addImpressionDataReadyListener(ImpressionListener) override { ++impressionListeners; }
    void validateIntegration() override {}
    std::string runtimeVersion() const override { return "fake"; }
    void init(const std::string&, const std::optional<std::string>&,
              std::function<void(const std::string&)> ok,
              std::function<void(const std::string&)> failed) override {
        ++inits;
        // An immediate success stores neither callback; initOk and initFailed are filled when the
        // answer is held, and the test calls one of them.
        if (initAtOnce) return ok("config");
        initOk = std::move(ok);
        initFailed = std::move(failed);
    }
    void setConsent(bool c) override { consent = c; }
    // Adds up the shows of the single ads, so one ad loaded and shown twice counts 2.
    int shows() const {
        int n = 0;
        for (auto& a : ads)
            n += a->shows;
        return n;
    }
};

// A consent SDK whose answers the test gives: at once by default (not required, ads
// allowed), or held until the test answers as the SDK's thread would.
class FakeConsentSdk : public ConsentSdk {
  public:
    std::optional<std::string> updateError, formError;
    // Set by the test alone: neither update() nor the form changes these or the player's answer.
    bool canRequest = true, required = false;
    std::optional<bool> answer;
    // Governs both the update and the form, and may be switched between the two to hold just one.
    bool answerAtOnce = true;
    int updates = 0, forms = 0;
    Done pendingUpdate, pendingDismissal;

    void update(const RequestParameters& p, Done done) override {
        ++updates;
        underAge = p.tagForUnderAgeOfConsent;
        if (answerAtOnce)
            done(updateError);
        else
            pendingUpdate = std::move(done);
    }
    void loadAndShowConsentFormIfRequired(Done dismissed) override {
        ++forms;
        if (answerAtOnce)
            dismissed(formError);
        else
            pendingDismissal = std::move(dismissed);
    }
    bool canRequestAds() const override { return canRequest; }
    std::optional<bool> playerConsent() const override { return answer; }
    bool consentRequired() const override { return required; }
    // Starts true, so a false found after update() came from the request parameters.
    bool underAge = true;
};
