// The daily gift: one gift per calendar day by the wall clock, its toast and coins, and
// the gift paid in full and once however the screen is left.
#include "framework/coins/DailyCoinsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/coins/CoinEffect.h"
#include "framework/coins/CoinGrant.h"
#include "framework/coins/CoinsEffect.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"
#include "support/FrameworkFixture.h"
#include <optional>
#include <string>

namespace {

// The stamp expected for a moment: its local calendar date at midnight, so the time of day drops
// out and two times on one date give the same number.
int64_t ticksAt(const char* iso) {
    auto t = WallClock::parseIso8601(iso);
    EXPECT_TRUE(t) << iso;
    std::time_t s = std::chrono::system_clock::to_time_t(*t);
    std::tm local{};
    localtime_r(&s, &local);
    return DailyCoinsManager::midnightTicks(local);
}

class DailyCoinsManagerTest : public FrameworkFixture {
  protected:
    // The clock is set before the screen is built. Tests that choose no time of their own
    // therefore run, and stamp, on 1 March 2026.
    void SetUp() override {
        FrameworkFixture::SetUp();
        at("2026-03-01T12:00:00");
        fresh();
    }
    // The screen: a counter and the gift's holder, which the test shows and hides.
    void fresh() {
        // Later calls on the same runtime reuse the registered scene; a new runtime after TearDown
        // registers it again.
        if (!rt().hasScene("Gift"))
            rt().registerScene("Gift", [](Runtime& r) {
                SceneObject* canvas = UiKit::screen(r, "Canvas");
                CoinsHelper* counter =
                    UiKit::coinCounter(canvas, "CoinCounter", {24, 24, 150, 56}, Style::GLASS,
                                       Style::LABEL_LIGHT, Style::FONT_LABEL);
                SceneObject* holder = UiKit::node(canvas, "Daily", {0, 0, 0, 0});
                // Hidden before the component is added, so no gift starts until show(), by which
                // time coinsUpMeter is set.
                holder->setActive(false);
                auto* d = holder->addComponent<DailyCoinsManager>();
                d->coinsUpMeter = counter->sceneObject()->findChild("Coin");
            });
        rt().loadSceneNow("Gift");
        frames(1);
    }
    void at(const char* iso) {
        auto t = WallClock::parseIso8601(iso);
        ASSERT_TRUE(t) << iso;
        WallClock::set(*t);
    }
    SceneObject* holder() { return rt().find("Canvas/Daily"); }
    DailyCoinsManager* manager() {
        SceneObject* o = rt().find("Canvas")->findChild("Daily");
        return o ? o->getComponent<DailyCoinsManager>() : nullptr;
    }
    void show() { rt().find("Canvas")->findChild("Daily")->setActive(true); }
    void hide() { rt().find("Canvas")->findChild("Daily")->setActive(false); }
    // Shows the screen and leaves it at once: what one appearance paid.
    int appearance() {
        // No frame runs between show and hide, so no coin can land: the difference is what hiding
        // the screen settles.
        int before = CoinsHelper::getCoins();
        show();
        hide();
        return CoinsHelper::getCoins() - before;
    }
    // Tells the gift's toast from a plain one by the CoinsEffect inside it, since both carry the
    // same tag. Null when only other toasts, or none, are showing.
    SceneObject* giftToast() {
        for (SceneObject* o : rt().findAllWithTag(Util::TOAST_TAG))
            if (o->getComponentInChildren<CoinsEffect>(true)) return o;
        return nullptr;
    }
    std::string stamp() { return Prefs::getString(DailyCoinsManager::dailyCoins, "0"); }
};

TEST_F(DailyCoinsManagerTest, aGiftEachCalendarDayByTheWallClock) {
    struct Case {
        const char* what;
        const char* last;
        const char* now;
        bool grants;
    };
    // Dates decide, not elapsed time: two minutes across midnight grant a gift, nearly 24 hours
    // within one date do not. A date before the stored one is refused however far back it lies.
    const Case cases[] = {
        {"23:59, then 00:01 the next day", "2026-03-01T23:59:00", "2026-03-02T00:01:00", true},
        {"00:01, then 23:59 the same day", "2026-03-01T00:01:00", "2026-03-01T23:59:00", false},
        {"the same minute", "2026-03-01T10:00:00", "2026-03-01T10:00:00", false},
        {"a month later", "2026-03-01T10:00:00", "2026-04-01T09:00:00", true},
        {"over the year's end", "2026-12-31T23:59:59", "2027-01-01T00:00:00", true},
        {"onto a leap day", "2028-02-28T12:00:00", "2028-02-29T00:00:01", true},
        {"the clock set back a day", "2026-03-10T09:00:00", "2026-03-09T09:00:00", false},
        {"the clock set back a year", "2026-03-10T09:00:00", "2025-03-11T09:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty store to count as a first start. SetUp also sets the clock to 1
        // March, so the case's own time has to come after it.
        TearDown();
        SetUp();
        at(c.last);
        EXPECT_EQ(appearance(), 10) << "the first start after installation always grants";
        EXPECT_EQ(stamp(), std::to_string(ticksAt(c.last)));
        at(c.now);
        EXPECT_EQ(appearance(), c.grants ? 10 : 0);
        EXPECT_EQ(appearance(), 0) << "a second appearance on the same day";
    }
}

TEST_F(DailyCoinsManagerTest, theStampIsTodaysLocalMidnightInTicksFromYearOne) {
    at("2000-01-01T18:30:00");
    ASSERT_EQ(appearance(), 10);
    // 730119 whole days of 864000000000 ticks each; the 18:30 of the clock leaves no trace.
    EXPECT_EQ(stamp(), "630822816000000000"); // 2000-01-01 00:00 in 100 ns ticks
    EXPECT_EQ(DailyCoinsManager::getTicks() % DailyCoinsManager::TICKS_PER_DAY, 0);
}

TEST_F(DailyCoinsManagerTest, aClockSetBackGrantsNothingUntilTheStoredDayHasPassed) {
    at("2026-03-10T09:00:00");
    ASSERT_EQ(appearance(), 10);
    // One store serves the whole list, so order matters: refused times leave the stamp at 10
    // March, and the gift on the 11th moves it on, which is why 20:00 that day pays nothing.
    const std::pair<const char*, int> later[] = {
        {"2026-03-05T12:00:00", 0},  {"2026-03-09T23:59:59", 0}, {"2026-03-10T23:59:59", 0},
        {"2026-03-11T00:00:00", 10}, {"2026-03-11T20:00:00", 0}, {"2026-03-12T08:00:00", 10},
    };
    for (const auto& [when, paid] : later) {
        at(when);
        EXPECT_EQ(appearance(), paid) << when;
    }
}

TEST_F(DailyCoinsManagerTest, aStampThatIsNoDateIsLoggedAndCountsAsNoGiftYet) {
    struct Case {
        std::string stored;
        bool warns;
        int paid;
    };
    // Only plain digits within the calendar's range count as a date; signs, spaces, fractions,
    // exponents, hex and numbers beyond 64 bits do not. "0" means no gift yet and gives no
    // warning. The last row is a valid date in the future, so it refuses the gift like a clock set
    // back.
    const Case cases[] = {
        {"abc", true, 10},
        {"", true, 10},
        {" 123", true, 10},
        {"123 ", true, 10},
        {"+5", true, 10},
        {"12.5", true, 10},
        {"1e9", true, 10},
        {"0x10", true, 10},
        {"-", true, 10},
        {"99999999999999999999", true, 10},
        {"-1", true, 10},
        {"3155378976000000000", true, 10}, // a tick after 9999-12-31
        {"0", false, 10},
        {std::to_string(ticksAt("2026-02-28T00:00:00")), false, 10},
        {"3155378975999999999", false, 0}, // 9999-12-31: a day still to come
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.stored + "\"");
        TearDown();
        SetUp();
        // Written after SetUp, so the new fixture cannot replace it, and before the holder appears
        // and reads it.
        Prefs::setString(DailyCoinsManager::dailyCoins, c.stored);
        LogCapture log;
        EXPECT_EQ(appearance(), c.paid);
        EXPECT_EQ(log.contains(Log::Level::Warning, "is no date"), c.warns) << log.all();
        if (c.paid) {
            EXPECT_EQ(stamp(), std::to_string(ticksAt("2026-03-01T12:00:00")))
                << "the gift rewrites the stamp";
            EXPECT_EQ(appearance(), 0) << "and the next appearance that day pays nothing";
        } else {
            EXPECT_EQ(stamp(), c.stored);
        }
    }
}

TEST_F(DailyCoinsManagerTest, aGiftWhileAnotherToastShowsIsSavedAndPaidWhenTheScreenGoes) {
    // Lasts 30 s, longer than the whole test runs, so the gift's own toast has no chance to open.
    Util::showToast(nullptr, "Hello", 30);
    ASSERT_NE(rt().findWithTag(Util::TOAST_TAG), nullptr);
    show();
    EXPECT_EQ(giftToast(), nullptr) << "no gift toast over another toast";
    EXPECT_EQ(rt().findAllWithTag(Util::TOAST_TAG).size(), 1u);
    // The day is stamped on appearance though no coin has been paid; from here the gift is a debt
    // that hiding the screen must settle.
    EXPECT_EQ(stamp(), std::to_string(ticksAt("2026-03-01T12:00:00")));
    // 5 s, well past the 3.5 s a gift toast would have lasted.
    frames(5 * 60);
    EXPECT_EQ(CoinsHelper::getCoins(), 0) << "no coins fly without the toast";
    hide();
    EXPECT_EQ(CoinsHelper::getCoins(), 10);
    show();
    hide();
    EXPECT_EQ(CoinsHelper::getCoins(), 10) << "paid once";
}

TEST_F(DailyCoinsManagerTest, theCoinsLandOneByOneByTwoPointSixFiveSecondsAndTheToastGoesAt3_5) {
    // A balance other than zero shows that the counter goes on from it, 41 to 50, and does not
    // count the gift alone.
    CoinsHelper::saveCoins(40);
    show();
    SceneObject* toast = giftToast();
    ASSERT_NE(toast, nullptr);
    Ref<SceneObject> toastRef(toast);
    Text* label = toast->findChild("Toast/Packet/TextCoinDown")->getComponent<Text>();
    EXPECT_EQ(toast->findChild("Toast/TextToast")->getComponent<Text>()->text,
              "Daily gift: 10 coins!");
    Text* counter = rt().find("Canvas/CoinCounter/TextCoins")->getComponent<Text>();

    frames(1); // the toast's first frame: its coins start their sequence
    double t = 0, lastLanding = -1;
    int seen = 40;
    std::vector<double> landings;
    // Stops between the last landing at 2.65 s and the toast's closing at 3.5 s, so the toast's
    // objects can still be read below.
    while (t < 2.9) {
        frames(1);
        t += 1.0 / 60;
        // Ends just short of 1 s, when the first coin leaves and the label starts to count down.
        if (t < 0.99) {
            EXPECT_EQ(label->text, "+10") << t;
        }
        int now = CoinsHelper::getCoins();
        ASSERT_LE(now - seen, 1) << "one coin at a time";
        if (now > seen) {
            landings.push_back(t);
            lastLanding = t;
            EXPECT_EQ(counter->text, std::to_string(now)) << "the counter follows each coin";
        }
        seen = now;
    }
    ASSERT_EQ(landings.size(), 10u);
    EXPECT_EQ(CoinsHelper::getCoins(), 50);
    // Ten coins leave between 1 s and 2.35 s: nine gaps in 1.35 s, 0.15 s on average. The 1e-9
    // allows for rounding in the summed frame times.
    EXPECT_GE(landings.front(), 1.3 - 1e-9) << "the first coin leaves at 1 s and flies 0.3 s";
    EXPECT_LE(lastLanding, 2.65 + 1e-9) << "the last coin leaves at 2.35 s and flies 0.3 s";
    EXPECT_EQ(label->text, "") << "the label counts down to nothing";
    EXPECT_FALSE(toast->findChild("Toast/Packet")->activeSelf()) << "the packet has gone";
    ASSERT_TRUE(toastRef);
    // Runs the time left until 3.5 s, with two frames to spare for rounding and the removal.
    frames(int((3.5 - t) * 60) + 2);
    EXPECT_FALSE(toastRef) << "the toast closes at 3.5 s";
    hide();
    EXPECT_EQ(CoinsHelper::getCoins(), 50) << "nothing more to pay when the screen goes";
}

TEST_F(DailyCoinsManagerTest, leavingDuringTheFlightPaysTheRestAndTheCoinsStillFlyingPayNothing) {
    // From 0.2 s, before any coin has left, to 2.5 s, when the one sent at 2.35 s is still in the
    // air. However many have landed, the total has to be 10.
    for (double leaveAt : {0.2, 1.0, 1.5, 2.0, 2.5}) {
        SCOPED_TRACE(leaveAt);
        TearDown();
        SetUp();
        show();
        Ref<SceneObject> toast(giftToast());
        ASSERT_TRUE(toast);
        frames(int(leaveAt * 60));
        hide();
        EXPECT_EQ(CoinsHelper::getCoins(), 10);
        // The manager lets go of its grant once settled, so hiding again has nothing left to pay.
        EXPECT_EQ(manager()->grant(), nullptr);
        frames(4 * 60); // the toast stays on its own and its coins land
        EXPECT_EQ(CoinsHelper::getCoins(), 10) << "the gift is paid once";
        EXPECT_FALSE(toast) << "the toast still goes, or it would block every later toast";
    }
}

TEST_F(DailyCoinsManagerTest, otherCreditsDuringTheFlightDoNotSwallowTheGift) {
    // The first start pays its 250 coins in its start step, after the gift was granted.
    show();
    // Raises the balance by more than the gift while it is being paid. Working out the paid part
    // from the balance's growth would take the gift for settled, so what is owed must be counted
    // separately.
    CoinsHelper::upCoins(250);
    // After the first landing at 1.3 s and before the last at 2.65 s, so between one and nine
    // coins are in.
    frames(int(1.4 * 60));
    int landed = CoinsHelper::getCoins() - 250;
    EXPECT_GE(landed, 1);
    EXPECT_LT(landed, 10);
    hide();
    EXPECT_EQ(CoinsHelper::getCoins(), 260);
}

TEST_F(DailyCoinsManagerTest, quittingDuringTheFlightPaysTheRestOnceAtTheQuit) {
    show();
    frames(60); // 1 s: the first coin is about to leave
    rt().quit();
    EXPECT_EQ(CoinsHelper::getCoins(), 10) << "paid as the quit begins";
    frames(60); // a front end may still draw a frame or two
    // Neither a coin landing after the quit nor the teardown of the screen may pay again.
    rt().shutdown();
    EXPECT_EQ(CoinsHelper::getCoins(), 10);
}

TEST_F(DailyCoinsManagerTest, aGiftOfNoCoinsSendsNoneAndHidesThePacketAfter1_2Seconds) {
    // Set before show(), because the gift takes its amount when the holder appears.
    DailyCoinsManager::coinsToUp = 0;
    show();
    SceneObject* toast = giftToast();
    ASSERT_NE(toast, nullptr);
    SceneObject* packet = toast->findChild("Toast/Packet");
    frames(1);
    EXPECT_EQ(packet->findChild("TextCoinDown")->getComponent<Text>()->text, "+0");
    // With the frame before, about 1.17 s: just short of the 1.2 s limit. The six frames after the
    // check reach about 1.27 s.
    frames(int(1.15 * 60));
    EXPECT_TRUE(packet->activeSelf());
    frames(int(0.1 * 60));
    EXPECT_FALSE(packet->activeSelf());
    EXPECT_EQ(toast->getComponentInChildren<CoinEffect>(true), nullptr) << "no coin was made";
    hide();
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    // An empty gift still uses up the day.
    EXPECT_EQ(stamp(), std::to_string(ticksAt("2026-03-01T12:00:00")));
}

TEST(CoinGrant, paysWhatIsOwedOnceWhetherTheCoinsLandOrTheOwnerSettles) {
    // No fixture prepares the store for this test, so it picks the in-memory one itself.
    Prefs::useMemory();
    CoinsHelper::saveCoins(5);
    CoinGrant g(3);
    g.payOne();
    EXPECT_EQ(CoinsHelper::getCoins(), 6);
    // Of 3 owed one has landed, so settling pays and returns 2: 6 + 2 = 8.
    EXPECT_EQ(g.settle(), 2);
    EXPECT_EQ(CoinsHelper::getCoins(), 8);
    // A coin that lands after the settlement finds nothing owed and must leave the balance at 8.
    g.payOne();
    EXPECT_EQ(g.settle(), 0);
    EXPECT_EQ(CoinsHelper::getCoins(), 8);
    // A negative amount counts as owing nothing, so it can never turn into a debit.
    CoinGrant none(-4);
    EXPECT_EQ(none.left(), 0);
}

} // namespace
