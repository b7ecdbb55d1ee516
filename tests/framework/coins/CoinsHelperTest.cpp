/*
 * Checks the stored coin balance, the label that displays it and the toasts that go with a change.
 * Most tests build a small screen through screenWithCounter, change the balance with CoinsHelper's
 * static calls, then compare the stored number with the label's text. The balance lives outside
 * the scene and carries over when screens change, while the label being refreshed depends on which
 * counter was created last and whether it still exists.
 */
#include "engine/ui/Text.h"
#include "framework/util/Util.h"
#include "support/FrameworkFixture.h"
#include <limits>

namespace {

class CoinsHelperTest : public FrameworkFixture {
  protected:
    // A screen with a coin counter; returns the counter.
    Text* screenWithCounter(const std::string& scene, const std::string& name = "TextCoins") {
        loadScene(scene, [name](Runtime& r) {
            SceneObject* top = r.createObject("Top");
            Text* t = top->createChild(name)->addComponent<Text>();
            // No balance prints as this, so a number seen after loading must have been written by
            // the counter itself.
            t->text = "?";
            top->addComponent<CoinsHelper>()->TextCoins = t;
        });
        return rt().find(name)->getComponent<Text>();
    }
    // Text of the toast on screen, or nullopt when there is none, so a missing toast fails the
    // comparison instead of being dereferenced.
    std::optional<std::string> toast() {
        SceneObject* t = rt().findWithTag(Util::TOAST_TAG);
        if (!t) return std::nullopt;
        return t->findChild("Toast/TextToast")->getComponent<Text>()->text;
    }
};

TEST_F(CoinsHelperTest, CreditsBelowOneAreIgnoredAndDebitsMayGoNegative) {
    Text* counter = screenWithCounter("MainScene");
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    EXPECT_EQ(counter->text, "0") << "creation shows the stored balance";
    CoinsHelper::saveCoins(10);
    EXPECT_EQ(counter->text, "0") << "saveCoins does not refresh";

    struct Step {
        const char* what;
        std::function<void()> act;
        int balance;
    } steps[] = {
        {"zero credit", [] { CoinsHelper::upCoins(0); }, 10},
        {"negative credit", [] { CoinsHelper::upCoins(-5); }, 10},
        {"credit", [] { CoinsHelper::upCoins(15); }, 25},
        {"debit past zero", [] { CoinsHelper::downCoins(30); }, -5},
        {"credit back", [] { CoinsHelper::upCoins(5); }, 0},
    };
    // Starts as "0" although the balance is 10, because saveCoins left the label alone. The
    // ignored credits must keep that "0"; a needless refresh would turn it into "10".
    std::string shown = counter->text;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(CoinsHelper::getCoins(), s.balance);
        EXPECT_EQ(CoinsHelper::getCoinsString(), std::to_string(s.balance));
        // Picks out the two ignored credits by name and balance: "credit" ends at 25 and "credit
        // back" at 0, so both take the other branch. A new step that really credits up to 10 would
        // be misjudged here.
        if (std::string(s.what).find("credit") != std::string::npos && s.balance == 10)
            EXPECT_EQ(counter->text, shown) << "an ignored credit leaves the counter alone";
        else
            EXPECT_EQ(counter->text, std::to_string(s.balance));
        shown = counter->text;
    }
    EXPECT_TRUE(CoinsHelper::haveCoins(0));
    EXPECT_FALSE(CoinsHelper::haveCoins(1));
}

TEST_F(CoinsHelperTest, DebitToNegativeShowsTheMinus) {
    Text* counter = screenWithCounter("MainScene");
    CoinsHelper::saveCoins(10);
    EXPECT_TRUE(CoinsHelper::haveCoins(10));
    CoinsHelper::downCoins(30);
    EXPECT_EQ(CoinsHelper::getCoins(), -20);
    EXPECT_EQ(counter->text, "-20");
}

TEST_F(CoinsHelperTest, CreditsAndDebitsWithAToast) {
    screenWithCounter("MainScene");
    Component* host = rt().find("Top")->getComponent<CoinsHelper>();
    CoinsHelper::upCoins(host, 0);
    EXPECT_EQ(toast(), "+ 0") << "the toast is asked whatever the amount";
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    // About 1.7 s at 60 frames a second, enough for the first toast to go; while it showed, the
    // next one would be dropped.
    frames(100);
    CoinsHelper::upCoins(host, 50);
    EXPECT_EQ(toast(), "+ 50");
    CoinsHelper::downCoins(host, 20); // dropped toast, the debit still happens
    EXPECT_EQ(toast(), "+ 50");
    EXPECT_EQ(CoinsHelper::getCoins(), 30);
}

TEST_F(CoinsHelperTest, OnlyTheLastCreatedCounterIsRefreshedAndADestroyedOneIsSkipped) {
    Text* first = screenWithCounter("MainScene", "First");
    SceneObject* extra = rt().createObject("Extra");
    extra->setActive(false); // fields first, as a scene or template sets them
    Text* second = extra->createChild("Second")->addComponent<Text>();
    extra->addComponent<CoinsHelper>()->TextCoins = second;
    extra->setActive(true);
    CoinsHelper::upCoins(40);
    EXPECT_EQ(second->text, "40");
    EXPECT_EQ(first->text, "0");

    // Its screen goes: credits still change the balance, no counter is touched.
    loadScene("Shop", [](Runtime& r) { r.createObject("Plain"); });
    CoinsHelper::upCoins(2);
    CoinsHelper::downCoins(1);
    // 40 + 2 - 1: both changes reach the store with no label to write to.
    EXPECT_EQ(CoinsHelper::getCoins(), 41);

    // The next screen with a counter shows the balance at once.
    Text* next = screenWithCounter("GameScene");
    EXPECT_EQ(next->text, "41");
}

TEST_F(CoinsHelperTest, AnEditedBalanceAtTheLimitsDoesNotOverflow) {
    // 2147483647 + 5 does not fit an int, so the balance has to stay at the limit; the debit below
    // mirrors this at the minimum.
    CoinsHelper::saveCoins(std::numeric_limits<int>::max());
    CoinsHelper::upCoins(5);
    EXPECT_EQ(CoinsHelper::getCoins(), std::numeric_limits<int>::max());
    CoinsHelper::saveCoins(std::numeric_limits<int>::min());
    CoinsHelper::downCoins(5);
    EXPECT_EQ(CoinsHelper::getCoins(), std::numeric_limits<int>::min());
}
} // namespace
