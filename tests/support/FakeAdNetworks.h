#pragma once
#include "framework/ads/AdSdk.h"
#include "framework/ads/MediationSdk.h"
#include <memory>
#include <string>
#include <vector>

// Ad networks that answer at once, inside the call, through the same handlers a real
// SDK calls from its thread; the pacer still acts on them only in its next update.
class FakeAdSdk : public AdSdk {
  public:
    struct Ad : Interstitial {
        bool loaded = true, shown = false, destroyed = false;
        Handlers handlers;
        bool canShowAd() const override { return loaded && !shown && !destroyed; }
        void show() override { shown = true; }
        void destroy() override { destroyed = true; }
        std::string responseInfo() const override { return "fake response"; }
        void setHandlers(Handlers h) override { handlers = std::move(h); }
    };

    bool fill = true;
    std::vector<std::string> loadedUnits;
    std::vector<std::shared_ptr<Ad>> ads;

    void initialize(std::function<void()> done) override { done(); }
    void loadInterstitial(const std::string& unit, LoadDone done) override {
        loadedUnits.push_back(unit);
        if (!fill) return done(nullptr, "No fill.");
        auto ad = std::make_shared<Ad>();
        ads.push_back(ad);
        done(ad, std::nullopt);
    }
    int shows() const {
        int n = 0;
        for (auto& a : ads)
            n += a->shown;
        return n;
    }
};

class FakeMediationSdk : public MediationSdk {
  public:
    struct Ad : Interstitial {
        std::string unit;
        bool ready = false, destroyed = false;
        int shows = 0;
        FakeMediationSdk* sdk = nullptr;
        Handlers handlers;
        void setHandlers(Handlers h) override { handlers = std::move(h); }
        void loadAd() override {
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

    bool fill = true;
    std::vector<std::shared_ptr<Ad>> ads;
    int impressionListeners = 0;

    std::shared_ptr<Interstitial> createInterstitial(const std::string& unit) override {
        auto ad = std::make_shared<Ad>();
        ad->unit = unit;
        ad->sdk = this;
        ads.push_back(ad);
        return ad;
    }
    void addImpressionDataReadyListener(ImpressionListener) override { ++impressionListeners; }
    void validateIntegration() override {}
    std::string runtimeVersion() const override { return "fake"; }
    void init(const std::string&, const std::optional<std::string>&,
              std::function<void(const std::string&)> ok,
              std::function<void(const std::string&)>) override {
        ok("config");
    }
    void setConsent(bool) override {}
    int shows() const {
        int n = 0;
        for (auto& a : ads)
            n += a->shows;
        return n;
    }
};
