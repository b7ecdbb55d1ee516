#include "services/ads/HouseAdSdk.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/ads/AdStandInSettings.h"
#include "services/ads/HouseAdOverlay.h"
#include "services/ads/HouseMediationSdk.h"
#include "support/EngineFixture.h"
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Records the events the way the game's handlers must: flags and values only.
struct Seen {
    // Atomic because handlers raise these on the SDK's thread while the test reads them on its
    // own.
    std::atomic<int> loaded{0}, failed{0}, opened{0}, closed{0}, showFailed{0}, offMainThread{0};
    std::string error; // written before `failed` / `showFailed` is raised
    std::thread::id main = std::this_thread::get_id();
    // Compares against the thread that built this object, which is the test's thread, so the count
    // tells how many events came from elsewhere.
    void mark() {
        if (std::this_thread::get_id() != main) ++offMainThread;
    }
};

// Gives each test a running scene, a second scene to change to, and an SDK that sends its events
// without delay.
class HouseAdSdkTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rt().registerScene("MainScene", [](Runtime& r) { r.createObject("Game"); });
        rt().registerScene("FinishGameScene", [](Runtime& r) { r.createObject("Results"); });
        rt().loadSceneNow("MainScene");
        sdk.settings.eventDelayMs = 0;
    }
    // Loads one interstitial and hooks its full-screen events up to `seen`. Returns null when the
    // load failed, with the reason in seen.error, so callers must check before showing.
    std::shared_ptr<AdSdk::Interstitial> load() {
        std::shared_ptr<AdSdk::Interstitial> got;
        sdk.loadInterstitial(
            "unit", [&](std::shared_ptr<AdSdk::Interstitial> ad, std::optional<std::string> err) {
                seen.mark();
                if (err) {
                    seen.error = *err;
                    ++seen.failed;
                } else {
                    got = ad;
                    ++seen.loaded;
                }
            });
        // The callback writes to the local `got` by reference, so it must have run before `got` is
        // read and before this method returns.
        sdk.drain();
        if (got) {
            AdSdk::Interstitial::Handlers h;
            h.onFullScreenOpened = [this] { seen.mark(), ++seen.opened; };
            h.onFullScreenClosed = [this] { seen.mark(), ++seen.closed; };
            h.onFullScreenFailed = [this](const std::string& e) {
                seen.mark();
                seen.error = e;
                ++seen.showFailed;
            };
            got->setHandlers(h);
        }
        return got;
    }
    HouseAdSdk sdk;
    Seen seen;
};

TEST_F(HouseAdSdkTest, FillLoadFailureAndDisplayFailureAsSet) {
    // Each row holds the settings first and then the expected counts. "Display error" loads well
    // and fails only at show, so it expects loaded 1, opened 0 and showFailed 1.
    struct Case {
        const char* what;
        bool fill;
        std::optional<std::string> loadError, displayError;
        int loaded, failed, opened, showFailed;
        std::string error;
    } cases[] = {
        {"an ad", true, {}, {}, 1, 0, 1, 0, ""},
        {"no fill", false, {}, {}, 0, 1, 0, 0, "No fill."},
        {"load error", true, "Network error", {}, 0, 1, 0, 0, "Network error"},
        {"display error", true, {}, "Display failed", 1, 0, 0, 1, "Display failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // offMainThread is left alone here, so it adds up over the rows for the check after the
        // loop.
        seen.loaded = seen.failed = seen.opened = seen.showFailed = 0;
        seen.error.clear();
        sdk.settings.fill = c.fill;
        sdk.settings.loadError = c.loadError;
        sdk.settings.displayError = c.displayError;
        auto ad = load();
        // A failed load gives no ad to show, which is why the rows "no fill" and "load error"
        // expect neither an opening nor a display failure.
        if (ad) {
            EXPECT_TRUE(ad->canShowAd());
            ad->show();
            sdk.drain();
        }
        EXPECT_EQ(seen.loaded, c.loaded);
        EXPECT_EQ(seen.failed, c.failed);
        EXPECT_EQ(seen.opened, c.opened);
        EXPECT_EQ(seen.showFailed, c.showFailed);
        EXPECT_EQ(seen.error, c.error);
        EXPECT_EQ(rt().findAllWithTag(HouseAdOverlay::TAG).size(), c.opened ? 1u : 0u);
        // The overlay of a row must be gone before the next one, whose count of overlays starts
        // from zero. The frame lets the removal take effect.
        if (ad) ad->destroy();
        frames(1);
    }
    EXPECT_GT(seen.offMainThread.load(), 0) << "events come from the stand-in's own thread";
}

TEST_F(HouseAdSdkTest, TheShownAdIsAFullScreenOverlayWithALateCloseThatPausesTheGame) {
    sdk.settings.closeDelaySeconds = 3;
    auto ad = load();
    ASSERT_TRUE(ad);
    // Starts from a known scale, so that the 0 under the ad and the 1 after it are both real
    // changes.
    rt().clock().setTimeScale(1);
    ad->show();
    EXPECT_FALSE(ad->canShowAd()) << "an interstitial is shown once";
    SceneObject* overlay = rt().findWithTag(HouseAdOverlay::TAG);
    ASSERT_NE(overlay, nullptr);
    EXPECT_GE(overlay->getComponent<Canvas>()->sortOrder, 1000);
    EXPECT_EQ(rt().clock().timeScale(), 0) << "game time stands still under the ad";
    SceneObject* close = overlay->findChild("ButtonClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());

    // It stays over a scene change, as the results scene opens right after the show.
    rt().loadScene("FinishGameScene");
    // 60 frames are still inside the three seconds and the 130 after them go past it. The delay
    // runs out although the time scale is 0, so it cannot be counted in game time.
    frames(60);
    EXPECT_EQ(rt().sceneName(), "FinishGameScene");
    EXPECT_FALSE(close->activeSelf());
    frames(130);
    EXPECT_TRUE(close->activeSelf());

    close->getComponent<Button>()->click();
    frames(1);
    // The closing is reported through the SDK's thread, so the count is read only after the drain.
    sdk.drain();
    EXPECT_EQ(rt().findWithTag(HouseAdOverlay::TAG), nullptr);
    EXPECT_EQ(seen.closed, 1);
    EXPECT_EQ(rt().clock().timeScale(), 1);
}

TEST_F(HouseAdSdkTest, TheBackKeyClosesTheAdOnlyOnceItsCloseControlShows) {
    sdk.settings.closeDelaySeconds = 2;
    auto ad = load();
    ASSERT_TRUE(ad);
    ad->show();
    SceneObject* overlay = rt().findWithTag(HouseAdOverlay::TAG);
    ASSERT_NE(overlay, nullptr);
    SceneObject* close = overlay->findChild("ButtonClose");

    // Every front end turns its back key (Escape, the terminal's Esc, a script's
    // "key escape") into the same key press.
    Input::press(Key::Escape);
    // The key press is acted on when a frame runs, so checking without one would prove nothing.
    frames(1);
    EXPECT_NE(rt().findWithTag(HouseAdOverlay::TAG), nullptr) << "closed before its Close showed";
    EXPECT_FALSE(close->activeSelf());

    frames(130);
    ASSERT_TRUE(close->activeSelf());
    EXPECT_NE(rt().findWithTag(HouseAdOverlay::TAG), nullptr);
    // The same key as before, now with the close control showing, so only the elapsed delay
    // explains the different result.
    Input::press(Key::Escape);
    frames(1);
    sdk.drain();
    EXPECT_EQ(rt().findWithTag(HouseAdOverlay::TAG), nullptr);
    EXPECT_EQ(seen.closed, 1);
    EXPECT_EQ(rt().clock().timeScale(), 1);
}

TEST_F(HouseAdSdkTest, EveryTextOfTheAdComesFromTheTranslation) {
    // Wrapping the tag in angle brackets marks a text as translated: a title written directly into
    // the overlay would lack them and fail below.
    sdk.settings.translate = [](const std::string& tag) { return "<" + tag + ">"; };
    auto ad = load();
    ASSERT_TRUE(ad);
    ad->show();
    SceneObject* overlay = rt().findWithTag(HouseAdOverlay::TAG);
    ASSERT_NE(overlay, nullptr);
    // A missing object reads as "(none)", so a renamed path fails as a text mismatch instead of a
    // null access.
    auto textOf = [&](const std::string& path) {
        SceneObject* o = overlay->findChild(path);
        return o ? o->getComponentInChildren<Text>(true)->text : std::string("(none)");
    };
    EXPECT_EQ(textOf("Card/Title"), "<ad_house_title>");
    EXPECT_EQ(textOf("Card/Text"), "<ad_house_text>");
    EXPECT_EQ(textOf("Card/Network"), "<ad_label>");
    EXPECT_EQ(textOf("Card/ButtonSeeGames"), "<my_apps>");
    EXPECT_EQ(textOf("ButtonClose"), "<ad_close>");
    ad->destroy();
    frames(1);
}

TEST_F(HouseAdSdkTest, MediationStandInLoadsShowsAndReportsImpressions) {
    HouseMediationSdk med;
    med.settings.eventDelayMs = 0;
    std::atomic<int> loaded{0}, displayed{0}, closed{0}, impressions{0}, failed{0};
    // Impressions are reported to a listener on the network, not to the handlers of the ad.
    med.addImpressionDataReadyListener(
        [&](const std::string&, const std::string&) { ++impressions; });
    auto ad = med.createInterstitial("unit");
    MediationSdk::Interstitial::Handlers h;
    h.onAdLoaded = [&](const std::string&) { ++loaded; };
    h.onAdLoadFailed = [&](const std::string&) { ++failed; };
    h.onAdDisplayed = [&](const std::string&) { ++displayed; };
    h.onAdClosed = [&](const std::string&) { ++closed; };
    ad->setHandlers(h);
    ad->loadAd();
    med.drain();
    ASSERT_TRUE(ad->isAdReady());
    ad->showAd();
    med.drain();
    // A load is good for one show, so the ad is no longer ready and needs loadAd() again.
    EXPECT_FALSE(ad->isAdReady());
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(impressions, 1);
    // Closes through the component itself, so the test need not wait for the close control.
    rt().findWithTag(HouseAdOverlay::TAG)->getComponent<HouseAdOverlay>()->close();
    frames(1);
    med.drain();
    EXPECT_EQ(closed, 1);

    // The same ad object is used again, so this also shows that a setting changed after its
    // creation counts for the next load.
    med.settings.fill = false;
    ad->loadAd();
    med.drain();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ad->isAdReady());
}

// Covers the three kinds of input: a value that is set, a key that is absent (displayError stays
// empty) and a number that cannot be parsed.
TEST(AdStandInSettingsTest, ReadFromTheGameSettings) {
    std::map<std::string, std::string> conf = {
        {"ads_fill", "0"}, {"ads_load_error", "offline"}, {"ads_close_delay", "x"}};
    auto s = AdStandInSettings::fromLookup([&](const std::string& k) -> std::optional<std::string> {
        auto it = conf.find(k);
        if (it == conf.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_FALSE(s.fill);
    EXPECT_EQ(s.loadError, "offline");
    EXPECT_FALSE(s.displayError);
    EXPECT_EQ(s.closeDelaySeconds, 3) << "a bad number keeps the default";
}
} // namespace

namespace {
// On Linux this folder holds one entry for each thread of the process, so counting the entries
// counts the live threads.
size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}
} // namespace

// A load still under way holds the network's thread alive through its ad; when the game
// has already let the network go, that thread is the last owner and must end cleanly.
TEST(AdWorkerTest, ANetworkDroppedDuringALoadLetsItsThreadEnd) {
    size_t before = threadCount();
    {
        HouseAdSdk sdk;
        // The delay keeps the load pending while the block ends, so the SDK is destroyed in the
        // middle of it.
        sdk.settings.eventDelayMs = 50;
        sdk.loadInterstitial(
            "unit", [](std::shared_ptr<AdSdk::Interstitial>, std::optional<std::string>) {});
    }
    // Not a timing check: a generous bound, so a stuck thread fails instead of hanging.
    for (int i = 0; i < 500 && threadCount() > before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait is at most 500 times 10 ms, about five seconds, and ends as soon as the count is
    // back to where it began.
    EXPECT_EQ(threadCount(), before);
}

// The game keeps its fallback ad while a new network may be installed: the old ad then
// answers with failures instead of reaching into the network that is gone.
TEST_F(HouseAdSdkTest, AMediationAdThatOutlivesItsNetworkOnlyFails) {
    auto med = std::make_shared<HouseMediationSdk>();
    med->settings.eventDelayMs = 0;
    auto ad = med->createInterstitial("unit");
    std::atomic<int> loadFailed{0}, displayFailed{0};
    MediationSdk::Interstitial::Handlers h;
    h.onAdLoadFailed = [&](const std::string&) { ++loadFailed; };
    h.onAdDisplayFailed = [&](const std::string&, const std::string&) { ++displayFailed; };
    ad->setHandlers(h);
    // Drops the test's only reference to the network while the ad lives on. From here there is no
    // drain() to call, so the loop below polls for the two failures.
    med.reset();
    ad->loadAd();
    ad->showAd();
    for (int i = 0; i < 500 && (loadFailed < 1 || displayFailed < 1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(loadFailed, 1);
    EXPECT_EQ(displayFailed, 1);
    EXPECT_EQ(rt().findWithTag(HouseAdOverlay::TAG), nullptr);
    // The handlers hold references to the counters, which were declared after the ad and would be
    // destroyed before it. Letting go of the ad here avoids that order.
    ad.reset();
}
