/*
 * Plays consent, ad start, rewarded video and banner flows against fake SDKs that record calls and
 * let a test fire callbacks by hand. Consent comes first: its outcome decides whether the ad SDK
 * starts, and that start brings the banner and the interstitial preload. The mediation SDK starts
 * apart from consent and must be up before a rewarded button is created. SDK callbacks stand for
 * calls from another thread, so most tests fire one, check that nothing has changed yet, then run
 * a frame and check the effect.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/Admob.h"
#include "framework/ads/AdmobSmall.h"
#include "framework/ads/LevelPlayInit.h"
#include "framework/ads/RewardedAdsButton.h"
#include "framework/ads/UmpManager2.h"
#include "framework/util/Util.h"
#include "support/FrameworkFixture.h"

namespace {

class ConsentAndAdsTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        // The base set-up goes first, so that the two settings below are laid over whatever it
        // prepares.
        FrameworkFixture::SetUp();
        Logs::isDebug = false; // a banner shows only with the debug log off
        Application::setPlatform(RuntimePlatform::AndroidPlayer);
    }
    // The main scene's ads: the pacer, the banner and the consent flow.
    void loadAdsScene(const std::string& name = "Ads", bool withBanner = true) {
        // The consent component gets its partners by pointer after it is added. Without a banner
        // admobSmall stays null, and the ad start has to cope with that.
        loadScene(name, [withBanner](Runtime& r) {
            auto* fb = r.createObject("Pacer")->addComponent<FullBanner>();
            AdmobSmall* small = nullptr;
            if (withBanner) small = r.createObject("Banner")->addComponent<AdmobSmall>();
            auto* ump = r.createObject("Consent")->addComponent<UmpManager2>();
            ump->fullBanner = fb;
            ump->admobSmall = small;
        });
    }
    bool adsStarted() const { return ads->starts > 0; }
    // Joins the recorded calls in order, each closed by a semicolon, and ends with the mediation
    // consent. That value has three states: an unset consent reads differently from a refused one.
    std::string partnerCalls() const {
        std::string s;
        for (auto& c : ads->partnerCalls)
            s += c + ";";
        return s + (mediation->consent
                        ? (*mediation->consent ? "mediation=true" : "mediation=false")
                        : "mediation unset");
    }
};

TEST_F(ConsentAndAdsTest, NotRequiredAndAllowedStartsTheAdSdkInTheFrameAfterTheUpdate) {
    loadAdsScene();
    frames(1); // the update answers before the first frame; its answer is read in this one
    EXPECT_EQ(consent->updates, 1);
    EXPECT_FALSE(consent->underAge) << "the under-age tag is false";
    EXPECT_FALSE(adsStarted());
    LogCapture log;
    frames(1);
    EXPECT_TRUE(adsStarted());
    EXPECT_TRUE(log.contains(Log::Level::Info, "Inicializando SDK de Anuncios..."));
    // The start brings the banner and an interstitial preload.
    ASSERT_EQ(ads->banners.size(), 1u);
    EXPECT_EQ(ads->banners[0]->unit, AppParams::admobAndroidSmallid());
    EXPECT_EQ(ads->banners[0]->position, AdSdk::AdPosition::Bottom);
    EXPECT_EQ(ads->banners[0]->loads, 1);
    // This is the interstitial; the banner's own load is counted on the banner object above.
    EXPECT_EQ(ads->loadedUnits.size(), 1u);
    // Further frames give a repeated start the chance to show up in the counter.
    frames(5);
    EXPECT_EQ(ads->starts, 1) << "one start per consent result";
}

TEST_F(ConsentAndAdsTest, ConsentOutcomes) {
    struct Case {
        const char* what;
        std::optional<std::string> updateError, formError;
        bool canRequest;
        // Does not follow from canRequest alone: after an update error canRequest is true, yet
        // nothing starts and no form is opened. After a form error canRequest does decide.
        bool starts;
        const char* logged; // straight to the runtime's error log
        int forms;
    } cases[] = {
        {"form error, ads allowed",
         {},
         "form unavailable",
         true,
         true,
         "Form Error: form unavailable",
         1},
        {"form error, ads not allowed",
         {},
         "form unavailable",
         false,
         false,
         "Form Error: form unavailable",
         1},
        {"update error", "offline", {}, true, false, "UMP Error: offline", 0},
        {"ads not allowed", {}, {}, false, false, nullptr, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fakes outlive a case, so the counters go back to zero before the next scene loads.
        ads->starts = 0;
        consent->forms = 0;
        consent->updateError = c.updateError;
        consent->formError = c.formError;
        consent->canRequest = c.canRequest;
        // A new capture for each case, so a message from an earlier case cannot satisfy this one's
        // check.
        LogCapture log;
        loadAdsScene("Ads" + std::to_string(n++));
        frames(3);
        EXPECT_EQ(adsStarted(), c.starts);
        EXPECT_EQ(consent->forms, c.forms) << "no form after an update error";
        if (c.logged) {
            EXPECT_TRUE(log.contains(Log::Level::Error, c.logged)) << log.all();
        }
        EXPECT_EQ(log.contains("Inicializando SDK de Anuncios..."), c.starts);
    }
}

// The partners hear what the player chose, in the same order and at the same moment as
// before; "do_not_sell" stays "true".
TEST_F(ConsentAndAdsTest, ThePartnerCallsCarryThePlayersAnswer) {
    struct Case {
        const char* what;
        bool required;
        // Empty means the player gave no answer. That counts as consent where none is required and
        // as a refusal where it is.
        std::optional<bool> answer;
        bool isAdmob;
        const char* calls;
    } cases[] = {
        {"accepted", true, true, true,
         "mediation:do_not_sell=true;second:gdpr.consent=true;mediation=true"},
        {"refused", true, false, true,
         "mediation:do_not_sell=true;second:gdpr.consent=false;mediation=false"},
        {"refused, ads off", true, false, false,
         "mediation:do_not_sell=true;second:gdpr.consent=false;mediation=false"},
        {"not asked where it is not required",
         false,
         {},
         true,
         "mediation:do_not_sell=true;second:gdpr.consent=true;mediation=true"},
        {"never answered where it is required",
         true,
         {},
         true,
         "mediation:do_not_sell=true;second:gdpr.consent=false;mediation=false"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records of the previous case are wiped. Resetting the mediation consent brings back
        // its unset state, so a call that fails to come cannot pass on an old value.
        ads->partnerCalls.clear();
        ads->banners.clear();
        ads->starts = 0;
        mediation->consent.reset();
        consent->required = c.required;
        consent->answer = c.answer;
        Admob::setIsAdmob(c.isAdmob ? 1 : 0);
        loadAdsScene("Ads" + std::to_string(n++));
        frames(1);
        EXPECT_TRUE(ads->partnerCalls.empty()) << "the calls wait for the start";
        frames(1);
        EXPECT_EQ(partnerCalls(), c.calls);
        EXPECT_EQ(adsStarted(), c.isAdmob) << "ads off: the calls happen, the start does not";
        if (!c.isAdmob) {
            EXPECT_TRUE(ads->banners.empty());
        }
    }
}

TEST_F(ConsentAndAdsTest, ALaterDismissalStartsTheAdsOnceInTheNextFrame) {
    // The fake now holds its callbacks back and the test fires them in the order of a real run:
    // first the update, then, a frame later, the dismissal of the form.
    consent->answerAtOnce = false;
    loadAdsScene();
    frames(2);
    ASSERT_TRUE(consent->pendingUpdate);
    consent->pendingUpdate(std::nullopt); // from the SDK's thread
    // The update's answer is read in this frame, and only then does the form leave a dismissal
    // callback to fire.
    frames(1);
    ASSERT_TRUE(consent->pendingDismissal);
    consent->pendingDismissal(std::nullopt);
    EXPECT_FALSE(adsStarted()) << "the dismissal only raises the flag";
    frames(1);
    EXPECT_TRUE(adsStarted());
    frames(3);
    EXPECT_EQ(ads->starts, 1);
}

TEST_F(ConsentAndAdsTest, NoBannerInTheSceneStillPreloadsTheInterstitial) {
    loadAdsScene("Ads", false);
    frames(3);
    EXPECT_TRUE(adsStarted());
    EXPECT_TRUE(ads->banners.empty());
    EXPECT_EQ(ads->loadedUnits.size(), 1u);
}

TEST_F(ConsentAndAdsTest, TheStartsFollowUpWaitsForTheSdk) {
    // The start is still requested and counted, but its completion waits in pendingStart. This
    // separates asking for the start from acting on it.
    ads->startAtOnce = false;
    loadAdsScene();
    frames(3);
    EXPECT_TRUE(adsStarted());
    EXPECT_TRUE(ads->banners.empty());
    ads->pendingStart(); // from the SDK's thread
    EXPECT_TRUE(ads->banners.empty()) << "acted on only on the main thread";
    frames(1);
    EXPECT_EQ(ads->banners.size(), 1u);
}

// ---- Mediation start -----------------------------------------------------------------

TEST_F(ConsentAndAdsTest, TheMediationSdkStartsOncePerRunAndAgainAfterAFailure) {
    // Leaves the outcome open, so the test can fail the first start and let the second succeed.
    mediation->initAtOnce = false;
    Logs::isDebug = true;
    LogCapture log;
    loadScene("One", [](Runtime& r) { r.createObject("M")->addComponent<LevelPlayInit>(); });
    EXPECT_EQ(mediation->inits, 1) << "started on creation, consent or not";
    EXPECT_TRUE(log.contains("[LevelPlaySample] LevelPlay.ValidateIntegration"));
    EXPECT_TRUE(log.contains("[LevelPlaySample] Register initialization callbacks"));
    EXPECT_TRUE(log.contains("[LevelPlaySample] LevelPlay SDK initialization"));
    mediation->initFailed("no network");
    frames(1);
    EXPECT_FALSE(LevelPlayInit::isLevelPlayEnable());
    EXPECT_TRUE(log.contains(
        "[LevelPlaySample] Received SdkInitializationFailedEvent with Error: no network"));

    loadScene("Two", [](Runtime& r) { r.createObject("M")->addComponent<LevelPlayInit>(); });
    EXPECT_EQ(mediation->inits, 2) << "the next creation tries again";
    // The enabled flag is already true before another frame runs; the check of the log line comes
    // after one.
    mediation->initOk("cfg");
    EXPECT_TRUE(LevelPlayInit::isLevelPlayEnable());
    frames(1);
    EXPECT_TRUE(log.contains(
        "[LevelPlaySample] Received SdkInitializationCompletedEvent with Config: cfg"));

    // The count stays at 2, one failed start and one good one. Once a start has succeeded, a new
    // component does not ask again.
    loadScene("Three", [](Runtime& r) { r.createObject("M")->addComponent<LevelPlayInit>(); });
    EXPECT_EQ(mediation->inits, 2) << "started once per run";
}

// ---- Rewarded video -----------------------------------------------------------------

class RewardedAdsButtonTest : public ConsentAndAdsTest {
  protected:
    // A scene with the coin counter and one rewarded button.
    RewardedAdsButton* sceneWithButton(const std::string& name = "Shop") {
        loadScene(name, [](Runtime& r) {
            SceneObject* o = r.createObject("ButtonVideo");
            o->setRect(100, 400, 300, 80);
            o->addComponent<Image>();
            o->addComponent<Button>();
            o->addComponent<RewardedAdsButton>();
        });
        frames(1);
        return rt().find("ButtonVideo")->getComponent<RewardedAdsButton>();
    }
    Button* button() { return rt().find("ButtonVideo")->getComponent<Button>(); }
    void startMediation() {
        // Here the fake answers the initialization at once, so mediation is enabled when the scene
        // has loaded. A failed ASSERT leaves this helper only, and the calling test goes on.
        loadScene("Start", [](Runtime& r) { r.createObject("M")->addComponent<LevelPlayInit>(); });
        ASSERT_TRUE(LevelPlayInit::isLevelPlayEnable());
    }
    // The newest rewarded ad the fake has handed out. The list must not be empty, so
    // startMediation() and then sceneWithButton() have to come first.
    FakeMediationSdk::Rewarded& ad() { return *mediation->rewarded.back(); }
    // The SDK loads the video; the button hears of it in its next update.
    void videoLoads() {
        ad().ready = true;
        ad().handlers.onAdLoaded("info");
        frames(1);
    }
    // Gives an empty text when no toast is on screen. If there is one, it must have the child
    // looked up here, as the result is not checked.
    std::string toast() {
        SceneObject* t = rt().findWithTag(Util::TOAST_TAG);
        return t ? t->findChild("Toast/TextToast")->getComponent<Text>()->text : "";
    }
};

TEST_F(RewardedAdsButtonTest, BeforeTheMediationStartTheButtonStaysOffWithNoHandler) {
    sceneWithButton();
    EXPECT_FALSE(button()->interactable());
    // Without mediation the component gives up before it adds its click handler or creates an ad.
    EXPECT_EQ(button()->listenerCount(), 0u);
    EXPECT_TRUE(mediation->rewarded.empty());
    startMediation();
    frames(10);
    // No later retry for this component.
    EXPECT_TRUE(mediation->rewarded.empty());
}

TEST_F(RewardedAdsButtonTest, InteractableOnlyOnceAVideoLoadsAndAClickWhileNotReadyOnlyDisables) {
    startMediation();
    sceneWithButton();
    ASSERT_EQ(mediation->rewarded.size(), 1u);
    EXPECT_EQ(ad().unit, AppParams::unityRewardsBannerAndroid());
    EXPECT_EQ(ad().loads, 1);
    EXPECT_FALSE(button()->interactable()) << "not before a video has loaded";
    ad().handlers.onAdLoaded("info"); // from the SDK's thread: only queued
    EXPECT_FALSE(button()->interactable());
    frames(1);
    EXPECT_TRUE(button()->interactable());

    // The SDK says ready was a lie: the click disables, nothing shows.
    ad().ready = false;
    // The button is still enabled from the earlier load, so the click reaches the handler. The
    // handler asks the ad again and finds it no longer ready.
    button()->click();
    EXPECT_FALSE(button()->interactable());
    EXPECT_EQ(ad().shows, 0);

    ad().handlers.onAdLoadFailed("No fill");
    frames(1);
    EXPECT_FALSE(button()->interactable());
}

TEST_F(RewardedAdsButtonTest, AWatchedVideoPaysTenCoinsOnceWithTheToastThenLoadsTheNext) {
    startMediation();
    // A known balance makes the payment visible: 250 plus 10 gives 260, whatever amount the SDK
    // reports.
    CoinsHelper::saveCoins(250);
    sceneWithButton();
    videoLoads();
    button()->click();
    EXPECT_EQ(ad().shows, 1);
    EXPECT_FALSE(button()->interactable()) << "off while the video plays";

    ad().handlers.onAdDisplayed("info");
    ad().handlers.onAdRewarded("info", "Reward[amount=500]"); // the SDK's amount is not used
    // The reward and the close arrive before the same frame. Closing the video must not cancel the
    // reward queued ahead of it.
    ad().handlers.onAdClosed("info");
    EXPECT_EQ(CoinsHelper::getCoins(), 250) << "the wallet waits for the main thread";
    frames(1);
    EXPECT_EQ(CoinsHelper::getCoins(), 260);
    EXPECT_EQ(toast(), "+ 10");
    EXPECT_EQ(ad().loads, 2) << "the next video is asked for";
    EXPECT_FALSE(button()->interactable());
    // At 60 frames a second 1.5 s is 90 frames. This runs 88, which with the one above makes 89,
    // and the toast is still up; three more make 92 and it is gone.
    frames(int(1.5 * 60) - 2);
    EXPECT_EQ(toast(), "+ 10");
    frames(3);
    EXPECT_EQ(toast(), "") << "the toast shows for 1.5 s";
    EXPECT_EQ(CoinsHelper::getCoins(), 260) << "paid once";
    videoLoads();
    EXPECT_TRUE(button()->interactable());
}

TEST_F(RewardedAdsButtonTest, ClosedEarlyOrFailingToShowPaysNothingAndStaysOff) {
    startMediation();
    CoinsHelper::saveCoins(30);
    for (bool displayFails : {false, true}) {
        SCOPED_TRACE(displayFails ? "display failed" : "closed early");
        // Each pass loads its own scene and gets a new ad, so the load count below starts afresh.
        sceneWithButton(displayFails ? "ShopA" : "ShopB");
        videoLoads();
        button()->click();
        if (displayFails)
            ad().handlers.onAdDisplayFailed("info", "broken");
        else
            ad().handlers.onAdClosed("info");
        // A full second of frames, so that a late payment or a further load would be noticed.
        frames(60);
        EXPECT_EQ(CoinsHelper::getCoins(), 30);
        EXPECT_FALSE(button()->interactable());
        EXPECT_EQ(ad().loads, 1) << "only a reward loads the next video";
    }
}

TEST_F(RewardedAdsButtonTest, DestroyingTheComponentRemovesEveryClickHandler) {
    startMediation();
    sceneWithButton();
    button()->addListener([] {}); // someone else's
    // One handler belongs to the component and one to the test. Removal clears the whole list, so
    // the foreign handler goes too and the count drops to 0.
    ASSERT_EQ(button()->listenerCount(), 2u);
    // A copy, so the callbacks can still be called once the component is gone.
    auto handlers = ad().handlers;
    rt().destroy(rt().find("ButtonVideo")->getComponent<RewardedAdsButton>());
    frames(1);
    EXPECT_EQ(button()->listenerCount(), 0u);
    // Late events of its video reach nobody.
    CoinsHelper::saveCoins(0);
    handlers.onAdRewarded("info", "r");
    frames(2);
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
}

// ---- Banner -------------------------------------------------------------------------

class AdmobSmallTest : public ConsentAndAdsTest {
  protected:
    // Each call loads a scene under a new name, numbered by n_, and sets the two flags on the
    // component. It asks for no ad itself; the tests do that through CargarAnuncio().
    AdmobSmall* banner(bool loadFirst = true, bool top = false) {
        loadScene("Banner" + std::to_string(n_++), [loadFirst, top](Runtime& r) {
            auto* s = r.createObject("Banner")->addComponent<AdmobSmall>();
            s->loadFirst = loadFirst;
            s->isTop = top;
        });
        frames(1);
        return rt().find("Banner")->getComponent<AdmobSmall>();
    }
    // The banner made last, so after a new request it means the new one. At least one must have
    // been made.
    FakeAdSdk::Banner& view() { return *ads->banners.back(); }
    void loads() {
        // The callback is only queued; the frame after it is what makes the banner show.
        view().handlers.onLoaded("resp");
        frames(1);
    }
    int n_ = 0;
};

TEST_F(AdmobSmallTest, ALoadedBannerShowsAtItsEdge) {
    for (bool top : {false, true}) {
        AdmobSmall* s = banner(true, top);
        // Creates the view and starts its load. Nothing is visible until the loaded event has been
        // handled in a frame.
        s->CargarAnuncio();
        ASSERT_FALSE(ads->banners.empty());
        EXPECT_EQ(view().position, top ? AdSdk::AdPosition::Top : AdSdk::AdPosition::Bottom);
        EXPECT_EQ(view().size.width, 540);
        EXPECT_FALSE(view().shown);
        view().handlers.onLoaded("resp");
        EXPECT_FALSE(view().shown) << "acted on only on the main thread";
        frames(1);
        EXPECT_TRUE(view().shown);
        EXPECT_TRUE(AdmobSmall::isLoaded());
        size_t made = ads->banners.size();
        s->CargarAnuncio();
        EXPECT_EQ(ads->banners.size(), made) << "a loaded banner is not asked for again";
    }
}

TEST_F(AdmobSmallTest, AdsOffDebugLogOnOrNoBannerPlaceRemoveIt) {
    struct Case {
        const char* what;
        int isAdmob;
        bool debug, loadFirst;
    } cases[] = {{"isAdmob 0", 0, false, true},
                 {"debug log on", 1, true, true},
                 {"loadFirst false", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case first gets a banner on screen with all conditions met. Then one condition is
        // turned and the ad is asked for again, so the removal can be put down to that condition.
        Admob::setIsAdmob(1);
        Logs::isDebug = false;
        AdmobSmall* s = banner(c.loadFirst);
        // The component was created with the flag off; it is switched on for now, or no banner
        // would come up to be removed.
        if (!c.loadFirst) s->loadFirst = true;
        s->CargarAnuncio();
        loads();
        ASSERT_TRUE(view().shown);
        // Keeps hold of this very banner, so the checks below still concern it after it has been
        // removed.
        auto shown = ads->banners.back();
        size_t made = ads->banners.size();
        Admob::setIsAdmob(c.isAdmob);
        Logs::isDebug = c.debug;
        s->loadFirst = c.loadFirst;
        s->CargarAnuncio();
        EXPECT_FALSE(shown->shown);
        EXPECT_TRUE(shown->destroyed);
        EXPECT_FALSE(AdmobSmall::isLoaded());
        EXPECT_EQ(ads->banners.size(), made) << "nothing new is asked for";
    }
}

TEST_F(AdmobSmallTest, AFailedLoadOrAReturnFromItsContentRemovesItUntilTheNextCargarAnuncio) {
    for (bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed load" : "back from full-screen content");
        AdmobSmall* s = banner();
        s->CargarAnuncio();
        LogCapture log;
        if (failed) {
            view().handlers.onLoadFailed("No fill.");
        } else {
            loads();
            // The whole visit to the ad's content is queued in order and handled in the single
            // frame below. The banner is gone after the return.
            view().handlers.onClicked();
            view().handlers.onFullScreenOpened();
            view().handlers.onFullScreenClosed();
        }
        frames(1);
        if (failed) {
            EXPECT_TRUE(log.contains(Log::Level::Error,
                                     "Banner view failed to load an ad with error : No fill."));
        }
        EXPECT_TRUE(view().destroyed);
        EXPECT_FALSE(AdmobSmall::isLoaded());
        size_t made = ads->banners.size();
        // Two seconds at 60 frames a second, long enough for a quick automatic retry to show.
        frames(120);
        EXPECT_EQ(ads->banners.size(), made) << "not asked for again by itself";
        s->CargarAnuncio();
        EXPECT_EQ(ads->banners.size(), made + 1);
        // view() now means the newly made banner, so its own count is 1 and owes nothing to the
        // earlier load.
        EXPECT_EQ(view().loads, 1);
    }
}

TEST_F(AdmobSmallTest, NoAdUnitOffThePhonesAndTheBannerGoesWithItsScene) {
    // Pairs each platform with the unit it should use; the macOS editor shares the iPhone unit.
    struct Case {
        RuntimePlatform platform;
        std::string unit;
    } cases[] = {{RuntimePlatform::AndroidPlayer, AppParams::admobAndroidSmallid()},
                 {RuntimePlatform::IPhonePlayer, AppParams::admobIphoneSmallid()},
                 {RuntimePlatform::OSXEditor, AppParams::admobIphoneSmallid()},
                 {RuntimePlatform::LinuxPlayer, ""},
                 {RuntimePlatform::WindowsEditor, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Application::platformName(c.platform));
        Application::setPlatform(c.platform);
        // Emptied for each platform, so that the count below covers this request alone.
        ads->banners.clear();
        banner()->CargarAnuncio();
        EXPECT_EQ(AdmobSmall::adUnitId(), c.unit);
        EXPECT_EQ(ads->banners.size(), c.unit.empty() ? 0u : 1u);
        if (!c.unit.empty()) {
            loads();
            auto shown = ads->banners.back();
            // Changing the scene is enough to hide and destroy the banner; no call to
            // CargarAnuncio() is needed.
            loadScene("GameScene"); // a scene with no banner place
            EXPECT_FALSE(shown->shown);
            EXPECT_TRUE(shown->destroyed);
        }
    }
}
} // namespace
