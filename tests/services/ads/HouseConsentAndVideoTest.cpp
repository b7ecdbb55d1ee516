#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "services/ads/ConsentFormOverlay.h"
#include "services/ads/HouseAdOverlay.h"
#include "services/ads/HouseAdSdk.h"
#include "services/ads/HouseBannerOverlay.h"
#include "services/ads/HouseConsentSdk.h"
#include "services/ads/HouseMediationSdk.h"
#include "services/ads/HouseVideoOverlay.h"
#include "support/EngineFixture.h"
#include <atomic>
#include <thread>

namespace {
namespace fs = std::filesystem;

// Also the base of the banner and video tests, which use its scene but not start().
class HouseConsentTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rt().registerScene("MainScene", [](Runtime& r) { r.createObject("Game"); });
        rt().loadSceneNow("MainScene");
    }
    // One start of the game: the update, then the form if the SDK wants one.
    struct Start {
        // What one start led to. After an updateError the other fields keep their defaults, as the
        // form is never asked for.
        bool formShown = false;
        std::optional<std::string> updateError, formError;
        bool dismissed = false;
    };
    // Runs one start with a new SDK and answers the form if `answer` is given: true accepts, false
    // refuses. Without an answer a form that was shown stays on screen, and the caller must remove
    // it.
    Start start(AdStandInSettings::Consent mode, std::optional<bool> answer = {}) {
        AdStandInSettings s;
        s.eventDelayMs = 0;
        s.consent = mode;
        HouseConsentSdk sdk(s);
        Start st;
        // The callbacks write to these locals by reference, possibly from another thread, so each
        // stage is drained before its results are read and before the method returns.
        std::atomic<bool> updated{false}, dismissed{false};
        sdk.update({}, [&](std::optional<std::string> e) {
            st.updateError = e;
            updated = true;
        });
        sdk.drain();
        EXPECT_TRUE(updated);
        // This return skips the two assignments at the end, so canRequest and consent still hold
        // the values of the start before.
        if (st.updateError) return st;
        sdk.loadAndShowConsentFormIfRequired([&](std::optional<std::string> e) {
            st.formError = e;
            dismissed = true;
        });
        SceneObject* form = rt().findWithTag(ConsentFormOverlay::TAG);
        st.formShown = form != nullptr;
        // Passing no answer stands for a player who leaves the form open, and then no button is
        // clicked.
        if (form && answer) {
            frames(1);
            form->findChild(*answer ? "Card/ButtonAccept" : "Card/ButtonRefuse")
                ->getComponent<Button>()
                ->click();
            // Lets the click take the form down, so a caller that looks for it right after start()
            // finds none.
            frames(1);
        }
        sdk.drain();
        st.dismissed = dismissed;
        // The SDK ends with this method, so its view of the consent is copied to the fixture for
        // the test to read.
        canRequest = sdk.canRequestAds();
        consent = sdk.playerConsent();
        return st;
    }
    bool canRequest = false;
    std::optional<bool> consent;
};

TEST_F(HouseConsentTest, TheFormShowsOnceAcrossTwoStartsAndKeepsTheAnswer) {
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        // Forgets the answer of the pass before; without this the second pass would show no form.
        // Removing a file that is not there is no error.
        fs::remove(dataDir / HouseConsentSdk::FILE_NAME);
        Start first = start(AdStandInSettings::Consent::Required, accepted);
        EXPECT_TRUE(first.formShown);
        EXPECT_TRUE(first.dismissed);
        EXPECT_FALSE(first.formError);
        EXPECT_TRUE(canRequest) << "a refusal still allows non-personalised ads";
        // `consent` is an optional, and an empty one is not equal to false, so a lost answer
        // cannot pass for a refusal.
        EXPECT_EQ(consent, accepted);
        EXPECT_EQ(rt().findWithTag(ConsentFormOverlay::TAG), nullptr);

        // No answer is given this time, so the equal consent below can only come from what the
        // first start stored. The dismissed callback still comes, so a game waiting for it can go
        // on.
        Start second = start(AdStandInSettings::Consent::Required);
        EXPECT_FALSE(second.formShown) << "answered once, not at every start";
        EXPECT_TRUE(second.dismissed);
        EXPECT_EQ(consent, accepted);
    }
}

TEST_F(HouseConsentTest, TheConsentSettings) {
    using C = AdStandInSettings::Consent;
    // The two "form error" rows differ only in the stored answer: the form fails in both, but ads
    // may be requested only where an answer was kept from before.
    struct Case {
        const char* what;
        C mode;
        bool answeredBefore;
        bool updateError, formShown, formError, canRequest;
    } cases[] = {
        {"required, first start", C::Required, false, false, true, false, false},
        {"not required", C::NotRequired, false, false, false, false, true},
        {"update error", C::Error, false, true, false, false, false},
        {"form error, never answered", C::FormError, false, false, false, true, false},
        {"form error, answered before", C::FormError, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dataDir / HouseConsentSdk::FILE_NAME);
        // Writes the answer directly, without a form, to stand for an earlier start.
        if (c.answeredBefore) {
            ASSERT_TRUE(HouseConsentSdk::storeAnswer(true));
        }
        Start st = start(c.mode);
        EXPECT_EQ(bool(st.updateError), c.updateError);
        EXPECT_EQ(st.formShown, c.formShown);
        EXPECT_EQ(bool(st.formError), c.formError);
        // After an update error canRequest is left over from the row before. Here that is "not
        // required", which set it to true, while this row lists false, so comparing would fail for
        // no reason.
        if (!c.updateError) {
            EXPECT_EQ(canRequest, c.canRequest);
        }
        // The row "required, first start" leaves its form open, and the next row would find it and
        // count it as its own.
        for (SceneObject* f : rt().findAllWithTag(ConsentFormOverlay::TAG))
            rt().destroy(f);
        frames(1);
    }
    // The settings text is tied to the enum here: "form_error" must select FormError.
    EXPECT_EQ(AdStandInSettings::fromLookup([](const std::string& k) -> std::optional<std::string> {
                  if (k == "consent") return "form_error";
                  return std::nullopt;
              }).consent,
              C::FormError);
    EXPECT_EQ(AdStandInSettings::fromLookup([](const std::string& k) -> std::optional<std::string> {
                  if (k == "consent") return "whatever";
                  return std::nullopt;
              }).consent,
              C::Required)
        << "an unknown value keeps the default";
}

// The kept answer is outside input: garbage, a folder in its place or a folder that
// cannot be written never crash; the form then shows again, or the answer lasts the run.
TEST_F(HouseConsentTest, AnUnreadableOrUnwritableAnswerFile) {
    fs::path file = dataDir / HouseConsentSdk::FILE_NAME;
    // The last text begins with the word accepted and still counts as no answer, so a matching
    // beginning is not enough.
    for (const char* junk : {"yes please", "", "accepted-ish\n"}) {
        // Each write replaces the text before it, and the temporary stream is closed by the end of
        // the statement, so storedAnswer() reads the complete file.
        std::ofstream(file) << junk;
        EXPECT_FALSE(HouseConsentSdk::storedAnswer()) << junk;
    }
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(HouseConsentSdk::storedAnswer());
    EXPECT_TRUE(start(AdStandInSettings::Consent::Required).formShown);
    // The start above gave no answer, so its form is still up and would be in the way of the next
    // one.
    for (SceneObject* f : rt().findAllWithTag(ConsentFormOverlay::TAG))
        rt().destroy(f);
    frames(1);
    // Removes the folder, which works because it is empty, and leaves the place of the answer free
    // for the second half.
    fs::remove(file);

    // A folder where the answer is written first: no write succeeds, root or not.
    fs::path pending = file;
    // Appends to the file name itself, where the / operator would go one folder deeper, so the
    // blocked place lies beside the answer file.
    pending += ".new";
    fs::create_directory(pending);
    Start st = start(AdStandInSettings::Consent::Required, false);
    EXPECT_TRUE(st.dismissed);
    // Read from the same SDK that took the refusal. The check below finds no file, so the value
    // comes from memory.
    EXPECT_EQ(consent, false) << "the answer lasts the run";
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HouseConsentTest, TheFormIsFullScreenOverEverythingAndTheBackKeyLeavesItUp) {
    AdStandInSettings s;
    s.translate = [](const std::string& tag) { return "<" + tag + ">"; };
    bool answered = false;
    // Opened without an SDK, so the callback is the only sign of an answer.
    ConsentFormOverlay* f = ConsentFormOverlay::open(s, [&](bool) { answered = true; });
    SceneObject* root = f->sceneObject();
    EXPECT_EQ(root->getComponent<Canvas>()->sortOrder, 1100);
    EXPECT_TRUE(root->getComponent<Canvas>()->modal);
    // Gives the text shown at a path under the form. The translation above puts brackets around
    // the tag, so a text that bypassed it would not match.
    auto textOf = [&](const std::string& path) {
        return root->findChild(path)->getComponentInChildren<Text>(true)->text;
    };
    EXPECT_EQ(textOf("Card/Title"), "<consent_title>");
    EXPECT_EQ(textOf("Card/Text"), "<consent_text>");
    EXPECT_EQ(textOf("Card/ButtonAccept"), "<consent_accept>");
    EXPECT_EQ(textOf("Card/ButtonRefuse"), "<consent_refuse>");
    // Both answers must have buttons of the same size, at least 64 high, so a change of layout
    // cannot favour one of them.
    RectF a = root->findChild("Card/ButtonAccept")->worldRect(),
          r = root->findChild("Card/ButtonRefuse")->worldRect();
    EXPECT_EQ(a.w, r.w);
    EXPECT_EQ(a.h, r.h);
    EXPECT_GE(a.h, 64);
    // The interstitial and the video can be left with this key, but the form needs a real answer:
    // it must stay up with its callback not called.
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(answered);
    EXPECT_NE(rt().findWithTag(ConsentFormOverlay::TAG), nullptr);
    // Loading a scene replaces the objects of the old one, so the form must be kept apart from
    // them to survive this.
    rt().loadScene("MainScene");
    frames(1);
    EXPECT_NE(rt().findWithTag(ConsentFormOverlay::TAG), nullptr) << "kept over a scene load";
}

// ---- Banner and rewarded video -------------------------------------------------------

struct Seen {
    // Shared by the banner and the video tests, which each raise only some of the counters. They
    // are atomic because handlers may run on the SDK's thread.
    std::atomic<int> loaded{0}, failed{0}, impressions{0}, clicked{0}, opened{0}, closed{0},
        rewarded{0}, displayed{0}, displayFailed{0}, offMain{0};
    std::thread::id main = std::this_thread::get_id();
    void mark() {
        if (std::this_thread::get_id() != main) ++offMain;
    }
};

using HouseBannerTest = HouseConsentTest;

// Each pass has its own SDK and counters, so the expected counts are the same for both edges.
TEST_F(HouseBannerTest, TheStripShowsAtItsEdgeAndATapOpensItsFullScreenContent) {
    for (bool top : {false, true}) {
        HouseAdSdk sdk;
        sdk.settings.eventDelayMs = 0;
        Seen seen;
        // The height is chosen by the SDK for the given width. The test accepts 50 to 90 and uses
        // the returned value for the position below.
        AdSdk::AdSize size = sdk.anchoredAdaptiveBannerSize(540);
        EXPECT_EQ(size.width, 540);
        EXPECT_GE(size.height, 50);
        EXPECT_LE(size.height, 90);
        auto view = sdk.createBannerView("unit", size,
                                         top ? AdSdk::AdPosition::Top : AdSdk::AdPosition::Bottom);
        AdSdk::BannerView::Handlers h;
        h.onLoaded = [&](const std::string&) { seen.mark(), ++seen.loaded; };
        h.onImpressionRecorded = [&] { seen.mark(), ++seen.impressions; };
        h.onClicked = [&] { seen.mark(), ++seen.clicked; };
        h.onFullScreenOpened = [&] { seen.mark(), ++seen.opened; };
        h.onFullScreenClosed = [&] { seen.mark(), ++seen.closed; };
        // Set before loadAd(), so that the loaded event has a handler to reach.
        view->setHandlers(h);
        EXPECT_EQ(rt().find("HouseBannerCanvas"), nullptr) << "hidden until shown";
        view->loadAd();
        sdk.drain();
        EXPECT_EQ(seen.loaded, 1);
        view->show();
        sdk.drain();
        EXPECT_EQ(seen.impressions, 1);
        SceneObject* strip = rt().find("HouseBannerCanvas/Strip");
        ASSERT_NE(strip, nullptr);
        // y grows downwards on a screen 960 high, so a strip 60 high would start at 0 at the top
        // edge and at 900 at the bottom one.
        EXPECT_EQ(strip->worldRect().y, top ? 0.f : 960.f - size.height);
        EXPECT_EQ(strip->worldRect().h, float(size.height));
        EXPECT_EQ(rt().findWithTag(HouseBannerOverlay::TAG)->getComponent<Canvas>()->sortOrder,
                  Style::ORDER_BANNER);

        // One tap must give both events, the click and the opening of the full-screen content, and
        // the content is the same overlay the interstitials use.
        UiEvents::tap(strip);
        sdk.drain();
        EXPECT_EQ(seen.clicked, 1);
        EXPECT_EQ(seen.opened, 1);
        SceneObject* content = rt().findWithTag(HouseAdOverlay::TAG);
        ASSERT_NE(content, nullptr);
        content->getComponent<HouseAdOverlay>()->close();
        frames(1);
        sdk.drain();
        EXPECT_EQ(seen.closed, 1);
        EXPECT_GT(seen.offMain.load(), 0) << "events come from the stand-in's own thread";
        // The strip is still up after its content was closed, so the view has to be taken down
        // here, or the next pass would find two banners.
        view->hide();
        view->destroy();
        frames(1);
        EXPECT_EQ(rt().findWithTag(HouseBannerOverlay::TAG), nullptr);
    }
}

class HouseVideoTest : public HouseConsentTest {
  protected:
    // Creates a rewarded ad, records its events in `seen` and tries one load. The ad is returned
    // even if the load failed, so callers look at seen.loaded or isAdReady(). The handlers keep a
    // reference to `seen`.
    std::shared_ptr<MediationSdk::RewardedAd> video(HouseMediationSdk& med, Seen& seen) {
        auto ad = med.createRewardedAd("unit");
        MediationSdk::RewardedAd::Handlers h;
        h.onAdLoaded = [&](const std::string&) { seen.mark(), ++seen.loaded; };
        h.onAdLoadFailed = [&](const std::string&) { seen.mark(), ++seen.failed; };
        h.onAdDisplayed = [&](const std::string&) { seen.mark(), ++seen.displayed; };
        h.onAdDisplayFailed = [&](const std::string&, const std::string&) {
            seen.mark(), ++seen.displayFailed;
        };
        h.onAdRewarded = [&](const std::string&, const std::string&) {
            seen.mark(), ++seen.rewarded;
        };
        h.onAdClosed = [&](const std::string&) { seen.mark(), ++seen.closed; };
        ad->setHandlers(h);
        ad->loadAd();
        med.drain();
        return ad;
    }
    // Gives "(none)" when the video is not on screen, so a missing overlay fails as a text
    // mismatch.
    std::string countdown() {
        SceneObject* o = rt().find("HouseVideoCanvas/Countdown/Text");
        return o ? o->getComponent<Text>()->text : "(none)";
    }
};

TEST_F(HouseVideoTest, AWatchedVideoCountsDownAndRewardsAtItsEnd) {
    HouseMediationSdk med;
    med.settings.eventDelayMs = 0;
    // Three seconds make the numbers below: 61 frames pass the first second, and 61 + 125 = 186
    // frames pass the third.
    med.settings.videoSeconds = 3;
    Seen seen;
    auto ad = video(med, seen);
    ASSERT_EQ(seen.loaded, 1);
    ASSERT_TRUE(ad->isAdReady());
    // Set to a known value, so the return to 1 at the end shows that the video gave the old scale
    // back.
    rt().clock().setTimeScale(1);
    ad->showAd();
    EXPECT_FALSE(ad->isAdReady()) << "one show per load";
    EXPECT_EQ(rt().clock().timeScale(), 0) << "game time stands still under the video";
    EXPECT_EQ(countdown(), "Reward in 3 s");
    frames(61);
    EXPECT_EQ(countdown(), "Reward in 2 s");
    med.drain();
    EXPECT_EQ(seen.displayed, 1);
    // Checked after a drain, so a zero means that no reward was sent, not that one is still on its
    // way.
    EXPECT_EQ(seen.rewarded, 0);
    frames(125);
    med.drain();
    // The video closes by itself at its end: nothing in this test clicks a control, yet both the
    // reward and the closing are reported.
    EXPECT_EQ(seen.rewarded, 1);
    EXPECT_EQ(seen.closed, 1);
    EXPECT_EQ(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
    EXPECT_EQ(rt().clock().timeScale(), 1);
    EXPECT_GT(seen.offMain.load(), 0);
}

TEST_F(HouseVideoTest, ClosingEarlyOrTheBackKeyEndsItWithoutReward) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close control");
        HouseMediationSdk med;
        med.settings.eventDelayMs = 0;
        Seen seen;
        auto ad = video(med, seen);
        ad->showAd();
        // The video is still playing after these frames. Unlike the interstitial's, its close
        // control and the back key work before the end, at the price of the reward.
        frames(60);
        if (backKey)
            Input::press(Key::Escape);
        else
            rt().find("HouseVideoCanvas/ButtonClose")->getComponent<Button>()->click();
        frames(1);
        med.drain();
        EXPECT_EQ(seen.rewarded, 0);
        EXPECT_EQ(seen.closed, 1);
        EXPECT_EQ(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
    }
}

TEST_F(HouseVideoTest, FillAndFailuresApplyAsToInterstitials) {
    // The rows give the settings and then the counts expected from the load and the show.
    // displayFailed holds only the failures caused by displayError.
    struct Case {
        const char* what;
        bool fill;
        std::optional<std::string> loadError, displayError;
        int loaded, failed, displayFailed;
    } cases[] = {{"no fill", false, {}, {}, 0, 1, 0},
                 {"load error", true, "offline", {}, 0, 1, 0},
                 {"display error", true, {}, "broken", 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseMediationSdk med;
        med.settings.eventDelayMs = 0;
        med.settings.fill = c.fill;
        med.settings.loadError = c.loadError;
        med.settings.displayError = c.displayError;
        Seen seen;
        auto ad = video(med, seen);
        EXPECT_EQ(seen.loaded, c.loaded);
        EXPECT_EQ(seen.failed, c.failed);
        // Called even when nothing was loaded, to check that such a show is answered with a
        // failure instead of silence.
        ad->showAd();
        med.drain();
        // A row that did not load adds one failure for the useless show: "no fill" gives 0 + 1 and
        // "display error" gives 1 + 0, so each row ends with exactly one.
        EXPECT_EQ(seen.displayFailed, c.displayFailed + (c.loaded ? 0 : 1))
            << "a video that never loaded cannot show either";
        EXPECT_EQ(rt().findWithTag(HouseVideoOverlay::TAG), nullptr);
    }
}
} // namespace
