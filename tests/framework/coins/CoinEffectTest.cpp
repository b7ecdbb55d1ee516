// One flying coin: the label countdown, the straight flight to where the counter was,
// and the single coin paid on arrival.
#include "framework/coins/CoinEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/coins/CoinsHelper.h"
#include "support/EngineFixture.h"
#include <optional>
#include <string>
#include <vector>

namespace {

// Notes where its object is after each frame's fixed steps, before removals happen.
class Probe : public Component {
  public:
    // Borrowed from the fixture; must be set before the first late update, which writes through it
    // unchecked.
    std::vector<Vec2>* track = nullptr;
    void onLateUpdate() override { track->push_back(CoinEffect::worldCentre(*sceneObject())); }
};

class CoinEffectTest : public EngineFixture {
  protected:
    // Restarts the runtime inside one test so each table row begins anew. The scene pointers are
    // stale until build() runs again, and track keeps its old entries.
    void fresh() {
        TearDown();
        SetUp();
    }
    SceneObject* target = nullptr;
    Text* label = nullptr;
    SceneObject* coin = nullptr;
    CoinEffect* effect = nullptr;
    std::vector<Vec2> track;

    // A coin of 40 x 40 centred on (120, 700), a counter centred on (420, 60).
    void build(const std::string& labelText) {
        SceneObject* root = rt().createObject("Canvas");
        root->setRect(0, 0, 540, 960);
        target = root->createChild("Counter");
        target->setRect(380, 40, 80, 40);
        SceneObject* labelObj = root->createChild("Label");
        label = labelObj->addComponent<Text>();
        label->text = labelText;
        SceneObject* spawn = root->createChild("Spawn");
        spawn->setRect(100, 680, 40, 40);
        coin = spawn->createChild("Coin");
        // Relative to Spawn, so the centre is 100 + 0 + 20 = 120 across and 680 + 0 + 20 = 700
        // down. The counter's is 380 + 40 = 420 and 40 + 20 = 60.
        coin->setRect(0, 0, 40, 40);
        effect = coin->addComponent<CoinEffect>();
        effect->endGameObject = target;
        effect->textDown = label;
        coin->addComponent<Probe>()->track = &track;
    }
};

TEST_F(CoinEffectTest, readsTheLabelAsPlusAndANumber) {
    // The plus may be absent or repeated and outer whitespace is dropped, but a gap between digits
    // or a trailing letter makes the label unreadable, as does a number too large for an int.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"+10", 10},
        {" +10 ", 10},
        {"\t+10\n", 10},
        {"+ 10", 10},
        {"10", 10},
        {"++3", 3},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"  ", std::nullopt},
        {"ten", std::nullopt},
        {"+1 0", std::nullopt},
        {"+3x", std::nullopt},
        {"+99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CoinEffect::readLabel(text), expected) << '"' << text << '"';
}

TEST_F(CoinEffectTest, eachCoinCountsTheLabelDownAndStillPaysWhenItCannot) {
    struct Case {
        std::string before, after;
        bool readable;
    };
    // The last coin leaves an empty label, not "+0", and a rewritten label loses its outer spaces.
    // An unreadable one stays exactly as it was.
    const Case cases[] = {
        {"+3", "+2", true}, {"+1", "", true},      {" +10 ", "+9", true},
        {"+2", "+1", true}, {"ten", "ten", false}, {"", "", false},
    };
    for (const Case& c : cases) {
        fresh();
        build(c.before);
        // Compared as a difference, so the check holds whatever balance the case starts from.
        int before = CoinsHelper::getCoins();
        EXPECT_EQ(effect->StartLerping(), c.readable) << '"' << c.before << '"';
        EXPECT_TRUE(effect->isLerping) << "the flight starts before the label is read";
        EXPECT_EQ(label->text, c.after) << '"' << c.before << '"';
        // 20 frames of 0.02 s make 0.4 s, twice the 0.2 s flight, so the coin has landed.
        frames(20, 0.02);
        EXPECT_EQ(CoinsHelper::getCoins(), before + 1) << '"' << c.before << '"';
    }
}

TEST_F(CoinEffectTest, fliesStraightToWhereTheCounterWasAndPaysOneCoin) {
    build("+5");
    const Vec2 start{120, 700}, end{420, 60};
    ASSERT_EQ(CoinEffect::worldCentre(*coin), start);
    // The raw pointer cannot tell whether the coin still exists; this handle turns false once it
    // is destroyed.
    Ref<SceneObject> coinRef(coin);
    ASSERT_TRUE(effect->StartLerping());
    frames(5, 0.02); // half of the 0.2 s flight
    ASSERT_EQ(track.size(), 5u);
    EXPECT_NEAR(track.back().x, (start.x + end.x) / 2, 1e-2);
    EXPECT_NEAR(track.back().y, (start.y + end.y) / 2, 1e-2);
    EXPECT_EQ(CoinsHelper::getCoins(), 0) << "nothing is paid before arrival";

    // The end point has to be fixed when the flight starts; following the counter would bend the
    // path from here on.
    target->position = {0, 900}; // the counter moves: the coin keeps its course
    // Nine of ten steps done: 120 + 300 * 0.9 = 390 and 700 - 640 * 0.9 = 124.
    frames(4, 0.02);
    EXPECT_NEAR(track.back().x, start.x + (end.x - start.x) * 0.9f, 1e-2);
    EXPECT_NEAR(track.back().y, start.y + (end.y - start.y) * 0.9f, 1e-2);
    ASSERT_TRUE(coinRef);
    frames(1, 0.02);
    // The coin is already gone here, but the probe noted its place in late update, before the
    // removal.
    EXPECT_NEAR(track.back().x, end.x, 1e-3);
    EXPECT_NEAR(track.back().y, end.y, 1e-3);
    EXPECT_FALSE(coinRef) << "the coin is gone once it has arrived";
    EXPECT_EQ(CoinsHelper::getCoins(), 1);
    frames(10, 0.02);
    EXPECT_EQ(CoinsHelper::getCoins(), 1) << "paid once";
}

TEST_F(CoinEffectTest, aFlightAlreadyOverAtTheFirstStepLandsAndPaysAtOnce) {
    build("+1");
    // A quarter of one 0.02 s frame: unlimited progress would reach 4 and carry the coin far past
    // the counter, so it must stop at 1.
    effect->timeTakenDuringLerp = 0.005f;
    Ref<SceneObject> coinRef(coin);
    ASSERT_TRUE(effect->StartLerping());
    frames(1, 0.02);
    ASSERT_EQ(track.size(), 1u);
    EXPECT_NEAR(track[0].x, 420, 1e-3);
    EXPECT_NEAR(track[0].y, 60, 1e-3);
    EXPECT_EQ(CoinsHelper::getCoins(), 1);
    EXPECT_FALSE(coinRef);
}

} // namespace
