// MoveEffect: the slide to the parent's origin, the exact arrival and the self-removal.
#include "game/results/MoveEffect.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

class MoveEffectTest : public EngineFixture {
  protected:
    void fresh() {
        TearDown();
        SetUp();
    }
};

TEST_F(MoveEffectTest, arrivesAtTheParentOriginThenRemovesItself) {
    struct Case {
        Vec2 start;
        int stepsToArrive; // fixed steps of 0.02 s at 1000 units per second
    };
    const Case cases[] = {
        {{0, 0}, 1},       // already there: gone after the first step
        {{500, 0}, 25},    // 0.5 s
        {{-300, 400}, 25}, // 500 units on a diagonal
        {{0, 3}, 1},       // closer than one step
        {{0, 45}, 3},      // 20 units a step, the last one short
    };
    for (const Case& c : cases) {
        fresh();
        SceneObject* parent = rt().createObject("Holder");
        parent->setRect(100, 200, 300, 100);
        SceneObject* card = parent->createChild("Card");
        card->position = c.start;
        card->addComponent<MoveEffect>();
        for (int i = 1; i < c.stepsToArrive; ++i) {
            frames(1, 0.02);
            ASSERT_NE(card->getComponent<MoveEffect>(), nullptr)
                << "removed early, step " << i << " from " << c.start.x << "," << c.start.y;
            ASSERT_FALSE(card->position == Vec2{}) << "arrived early, step " << i;
        }
        frames(1, 0.02);
        EXPECT_EQ(card->position, (Vec2{0, 0})) << "lands exactly on the origin";
        EXPECT_EQ(card->getComponent<MoveEffect>(), nullptr);
        EXPECT_EQ(parent->findChild("Card"), card) << "the object itself stays";
        frames(5, 0.02);
        EXPECT_EQ(card->position, (Vec2{0, 0}));
    }
}

TEST_F(MoveEffectTest, movesInAStraightLineAtItsSpeed) {
    SceneObject* parent = rt().createObject("Holder");
    SceneObject* card = parent->createChild("Card");
    card->position = {-540, 0};
    card->addComponent<MoveEffect>()->speed = 500;
    frames(10, 0.02); // 0.2 s at 500 units per second
    EXPECT_NEAR(card->position.x, -440, 1e-3);
    EXPECT_EQ(card->position.y, 0);
}

} // namespace
