#include "framework/ads/Admob.h"
#include "support/FrameworkFixture.h"
#include <chrono>

namespace {
using namespace std::chrono_literals;

class FullBannerTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        WallClock::set(*WallClock::parseIso8601("2026-12-22T10:00:00Z"));
        fb = sceneWithPacer();
        ASSERT_NE(fb, nullptr);
    }
    // Preloads an ad-SDK interstitial and lets the pacer take it in.
    void preloadAdmob() {
        fb->isAdmobReady();
        frames(1);
        ASSERT_TRUE(fb->isAdmobReady());
    }
    // The ad SDK has no fill; the mediation network gets an interstitial ready.
    void mediationOnly() {
        ads->fill = false;
        fb->isAdmobReady(); // fails; the pacer falls back to the mediation network
        frames(1);
        ASSERT_TRUE(FullBanner::interstitialAd() && FullBanner::interstitialAd()->isAdReady());
    }
    // The player closes the shown ad: the next frame starts the next load, the one
    // after takes the loaded ad in.
    void closeAdmobAd() {
        ads->ads.back()->handlers.onFullScreenClosed();
        frames(2);
    }
    int totalShows() const { return ads->shows() + mediation->shows(); }
    FullBanner* fb = nullptr;
};

TEST_F(FullBannerTest, FirstPacedShowIsAtOnceThenEightySecondsAfterAnAdSdkInterstitial) {
    preloadAdmob();
    LogCapture log;
    FullBanner::showInterstitial();
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_TRUE(log.contains("Sha de mostrar anunci: True"));

    // Closing the ad loads the next one.
    closeAdmobAd();
    ASSERT_TRUE(fb->isAdmobReady());

    log.clear();
    WallClock::advance(79);
    FullBanner::showInterstitial();
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_TRUE(log.contains("Sha de mostrar anunci: False"));

    WallClock::advance(2);
    FullBanner::showInterstitial();
    EXPECT_EQ(ads->shows(), 2);
}

TEST_F(FullBannerTest, SpacingIsCountedPerNetworkFromTheShow) {
    struct Case {
        const char* network;
        bool mediation;
        double spacing;
    } cases[] = {{"ad SDK", false, AppParams::SECONDS_AFTER_ADMOB},
                 {"mediation", true, AppParams::SECONDS_AFTER_UNITY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        FullBanner::resetForTests();
        fb = sceneWithPacer(std::string("Scene") + c.network);
        ads->fill = true;
        mediation->fill = true;
        if (c.mediation)
            mediationOnly();
        else
            preloadAdmob();
        int before = totalShows();
        FullBanner::showInterstitial();
        ASSERT_EQ(totalShows(), before + 1);

        // Ready again on the same network for the next occasion.
        if (c.mediation)
            fb->isUnityReady();
        else
            fb->isAdmobReady();
        frames(1);
        WallClock::advance(c.spacing - 1);
        FullBanner::showInterstitial();
        EXPECT_EQ(totalShows(), before + 1) << "shown before the spacing ran out";
        WallClock::advance(2);
        FullBanner::showInterstitial();
        EXPECT_EQ(totalShows(), before + 2);
    }
}

TEST_F(FullBannerTest, OnePerRunRuleAndPacedShowsIgnoreIt) {
    preloadAdmob();
    FullBanner::showInterstitialOneTime();
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_TRUE(FullBanner::isShowed());

    closeAdmobAd();
    WallClock::advance(500);
    FullBanner::showInterstitialOneTime();
    EXPECT_EQ(ads->shows(), 1) << "a second unpaced interstitial in one run";

    FullBanner::showInterstitial();
    EXPECT_EQ(ads->shows(), 2);
}

TEST_F(FullBannerTest, PacedShowAlsoBlocksTheOneTimeShow) {
    preloadAdmob();
    FullBanner::showInterstitial();
    ASSERT_EQ(ads->shows(), 1);
    closeAdmobAd();
    FullBanner::showInterstitialOneTime();
    EXPECT_EQ(ads->shows(), 1);
}

TEST_F(FullBannerTest, LoadFailureFallsBackToTheMediationSdk) {
    ads->fill = false;
    LogCapture log;
    FullBanner::showInterstitial(); // neither ready: both loads start, nothing is shown
    EXPECT_EQ(totalShows(), 0);
    EXPECT_EQ(ads->loadedUnits.size(), 1u);
    EXPECT_EQ(mediation->ads.size(), 1u);

    frames(1); // the failed ad-SDK load recreates and loads the mediation interstitial
    EXPECT_TRUE(log.contains(Log::Level::Error,
                             "Interstitial ad failed to load an ad with error : No fill."));
    EXPECT_EQ(mediation->ads.size(), 2u);
    EXPECT_TRUE(mediation->ads.front()->destroyed);

    // Nothing was shown, so the clock did not move: the next request shows the fallback.
    FullBanner::showInterstitial();
    EXPECT_EQ(mediation->shows(), 1);
    EXPECT_TRUE(log.contains("Showing Ad: " + AppParams::unityFullBannerAndroid()));
}

TEST_F(FullBannerTest, AdsDisabledByIsAdmobShowNothing) {
    preloadAdmob();
    mediation->fill = true;
    Admob::setIsAdmob(0);
    size_t loads = ads->loadedUnits.size();
    FullBanner::showInterstitialOneTime();
    FullBanner::showInterstitial();
    EXPECT_EQ(totalShows(), 0);
    EXPECT_FALSE(FullBanner::isShowed());
    EXPECT_EQ(ads->loadedUnits.size(), loads);
    EXPECT_TRUE(mediation->ads.empty());
}

TEST_F(FullBannerTest, AdUnitIdsFollowThePlatform) {
    struct Case {
        RuntimePlatform platform;
        std::string admob, mediationUnit;
    } cases[] = {
        {RuntimePlatform::AndroidPlayer, AppParams::admobAndroidFullid(),
         AppParams::unityFullBannerAndroid()},
        {RuntimePlatform::IPhonePlayer, AppParams::admobIphoneFullid(),
         AppParams::unityFullBannerIOS()},
        // The editor takes the iOS ad-SDK id but the Android mediation id.
        {RuntimePlatform::OSXEditor, AppParams::admobIphoneFullid(),
         AppParams::unityFullBannerAndroid()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Application::platformName(c.platform));
        Application::setPlatform(c.platform);
        ads->loadedUnits.clear();
        ads->fill = false;
        mediation->fill = false; // so each check creates a fresh mediation interstitial
        fb->isAdmobReady();
        fb->isUnityReady();
        ASSERT_FALSE(ads->loadedUnits.empty());
        EXPECT_EQ(ads->loadedUnits.back(), c.admob);
        EXPECT_EQ(mediation->ads.back()->unit, c.mediationUnit);
        EXPECT_EQ(FullBanner::getUnityID(), c.mediationUnit);
    }
}

TEST_F(FullBannerTest, ThePacerSurvivesSceneChangesAndALaterCopyRemovesItself) {
    preloadAdmob();
    FullBanner::showInterstitial();
    ASSERT_EQ(ads->shows(), 1);
    loadScene("GameScene", [](Runtime& r) { r.createObject("Ads2")->addComponent<FullBanner>(); });
    frames(2);
    EXPECT_EQ(FullBanner::instance(), fb);
    EXPECT_EQ(rt().find("Ads2"), nullptr);
    // The pacing state went along: 10 s later the paced show is still refused.
    WallClock::advance(10);
    FullBanner::showInterstitial();
    EXPECT_EQ(ads->shows(), 1);
}

TEST_F(FullBannerTest, ImpressionListenerIsAddedOncePerRun) {
    ads->fill = false;
    for (int i = 0; i < 3; ++i)
        fb->EnableUnityAds();
    EXPECT_EQ(mediation->impressionListeners, 1);
}
} // namespace
