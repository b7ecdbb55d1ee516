/*
 * Loads one scene again and again and checks when the rate prompt shows. A start stores or clears
 * a notice, builds both dialogs, runs a frame and reports whether the prompt's body is active. The
 * launch count and the first start are kept in the preferences between starts, so the order of
 * starts and clock moves matters: the prompt needs eight counted starts and two days since the
 * first.
 */
#include "framework/dialogs/DialogRateUs.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/dialogs/DialogNotification.h"
#include "services/os/RecordingOsBridge.h"
#include "support/FrameworkFixture.h"
#include <cmath>

// The rate prompt over many starts of its scene, on a clock the test moves.
namespace {
class DialogRateUsTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        auto b = std::make_unique<RecordingOsBridge>();
        // Taken before the move, since b is empty after it; the tests read the opened addresses
        // through this pointer.
        bridge = b.get();
        OsBridge::install(std::move(b));
        at("2026-12-01T10:00:00Z");
    }
    void at(const std::string& iso) { WallClock::set(*WallClock::parseIso8601(iso)); }
    // One start of the scene; true when the prompt shows.
    bool start(bool withNotice = false) {
        if (!rt().hasScene("RateScene"))
            rt().registerScene("RateScene", [this](Runtime& r) {
                SceneObject* c = DialogFrame::container(r);
                DialogNotification::build(c);
                DialogRateUs::build(c);
            });
        // A stored message the notice shows on creation, before any start step.
        Prefs::setString(DialogNotification::KEY_INFORMATION,
                         withNotice ? "1;4;com.zelvo.marlune;Hello;;" : "");
        rt().loadSceneNow("RateScene");
        frames(1);
        bool notice = rt().find("Dialogs/DialogNotification")->findChild("Body")->activeSelf();
        // Checks that the notice shows exactly when asked for, so a false result is not caused by
        // a message left from an earlier start.
        EXPECT_EQ(notice, withNotice);
        return body()->activeSelf();
    }
    SceneObject* body() { return rt().find("Dialogs/DialogRateUs")->findChild("Body"); }
    void press(const char* button) {
        UiEvents::tap(body()->findChild(std::string("ImageBackground/Buttons/") + button));
        frames(1);
    }
    int count() { return Prefs::getInt(DialogRateUs::LAUNCH_COUNT, 0); }
    RecordingOsBridge* bridge = nullptr;
};

TEST_F(DialogRateUsTest, TheEighthStartTwoDaysAfterTheFirstShowsThePrompt) {
    for (int i = 1; i <= 7; ++i)
        EXPECT_FALSE(start()) << "start " << i;
    at("2026-12-02T10:00:00Z");
    EXPECT_FALSE(start()) << "eight starts within a day";
    EXPECT_FALSE(start());
    // The five extra minutes cover the rounding of the stored first start, which can put it up to
    // 64 seconds late.
    at("2026-12-03T10:05:00Z");
    EXPECT_TRUE(start()) << "two days after the first";
    EXPECT_EQ(count(), 10);
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(body()->activeSelf());
    EXPECT_TRUE(start()) << "leaving by the back key changes nothing";
}

TEST_F(DialogRateUsTest, NoThanksStartsTheCountAgainAndRateNowSilencesItForGood) {
    for (int i = 0; i < 7; ++i)
        start();
    at("2026-12-04T10:00:00Z");
    ASSERT_TRUE(start());
    press("ButtonNoThanks");
    EXPECT_EQ(count(), 0);
    // The clock has not moved since the prompt showed, so the count alone holds these seven back.
    // The first start is kept, or the eighth would have to wait two more days.
    for (int i = 1; i <= 7; ++i)
        EXPECT_FALSE(start()) << "start " << i << " after no thanks";
    ASSERT_TRUE(start()) << "the eighth: the time is long met";
    press("ButtonRateNow");
    EXPECT_EQ(Prefs::getInt(DialogRateUs::DONT_SHOW_AGAIN, 0), 1);
    EXPECT_EQ(bridge->openedUrls, std::vector<std::string>{"market://search?q=Zelvo Games"});
    at("2027-06-01T10:00:00Z");
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(start());
    EXPECT_EQ(count(), 8) << "silenced: starts are no longer counted";
}

TEST_F(DialogRateUsTest, ANoticeInTheSameStartWinsButTheStartIsCounted) {
    for (int i = 0; i < 7; ++i)
        start();
    at("2026-12-05T10:00:00Z");
    EXPECT_FALSE(start(true));
    EXPECT_EQ(count(), 8);
    EXPECT_TRUE(start());
}

// The first start is kept as a 32-bit float: to the nearest 128 seconds, and the time
// test uses that stored value.
TEST_F(DialogRateUsTest, TheFirstStartIsStoredRoundedTo128Seconds) {
    at("2026-12-01T10:00:37Z");
    start();
    int64_t now = DialogRateUs::GetCurrentUnixTimestampMillis();
    float stored = Prefs::getFloat(DialogRateUs::FIRST_LAUNCH, 0);
    // The value is in seconds and lies between 2^30 and 2^31, where floats are 128 apart. 10:00:37
    // is 1796119237, which is 69 past a multiple of 128, so it is stored as 1796119296, 59 seconds
    // late.
    EXPECT_EQ(int64_t(stored) % 128, 0);
    EXPECT_LE(std::llabs(int64_t(stored) - now), 64);
    EXPECT_EQ(stored, float(now));
    for (int i = 0; i < 7; ++i)
        start();
    // Two days after the stored (rounded) value, not after the real second.
    int64_t due = int64_t(stored) + 2 * 86400;
    // 200 seconds is more than one float step, so this stays short of the due time even if the
    // clock reading is rounded too.
    WallClock::set(std::chrono::system_clock::time_point(std::chrono::seconds(due - 200)));
    EXPECT_FALSE(start());
    WallClock::set(std::chrono::system_clock::time_point(std::chrono::seconds(due)));
    EXPECT_TRUE(start());
}
} // namespace
