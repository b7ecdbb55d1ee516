// The star rating: the formula's thresholds, and how the three stars fill over time.
#include "game/results/StarControler.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/state/GamePref.h"
#include "support/EngineFixture.h"
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr double STEP = 0.02; // one fixed step per frame

class StarControlerTest : public EngineFixture {
  protected:
    StarControler* stars = nullptr;

    // A clean runtime and store for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }

    // A results-like scene with one StarControler for a finished game of `points`.
    void load(int points) {
        GamePref::saveGameMode(3);
        GamePref::savePoints(points);
        rt().registerScene("Stars", [this](Runtime& r) {
            SceneObject* root = r.createObject("Stars");
            stars = root->addComponent<StarControler>();
            for (int i = 0; i < 3; ++i) {
                auto* img = root->createChild("Star" + std::to_string(i))->addComponent<Image>();
                (i == 0 ? stars->star1 : i == 1 ? stars->star2 : stars->star3) = img;
            }
        });
        ASSERT_TRUE(rt().loadSceneNow("Stars"));
    }
    std::array<float, 3> fills() const {
        return {stars->star1->fillAmount(), stars->star2->fillAmount(), stars->star3->fillAmount()};
    }
};

TEST_F(StarControlerTest, ratingCrossesEachStarAtItsThreshold) {
    struct Case {
        int points;
        float low, high; // the rating lies in [low, high)
    };
    const Case cases[] = {
        {0, -0.032f, -0.031f},  {23, -0.01f, 0.f},   {24, 0.f, 1e-7f},    {1000, 0.883f, 0.884f},
        {1184, 0.99f, 1.f},     {1185, 1.f, 1.001f}, {3661, 1.99f, 2.f},  {3662, 2.f, 2.001f},
        {5000, 2.333f, 2.334f}, {8946, 2.99f, 3.f},  {8947, 3.f, 3.001f}, {10000, 3.132f, 3.134f},
    };
    for (const Case& c : cases) {
        float r = StarControler::ratingForPoints(c.points);
        EXPECT_GE(r, c.low) << c.points << " points";
        EXPECT_LT(r, c.high) << c.points << " points";
    }
    EXPECT_EQ(StarControler::ratingForPoints(24), 0.f);
}

TEST_F(StarControlerTest, fullStarsAtTheThresholds) {
    struct Case {
        int points;
        int fullStars;
    };
    const Case cases[] = {{23, 0},   {24, 0},   {1184, 0}, {1185, 1},
                          {3661, 1}, {3662, 2}, {8946, 2}, {8947, 3}};
    for (const Case& c : cases) {
        fresh();
        load(c.points);
        frames(400, STEP); // well past the wait and three full sweeps
        auto f = fills();
        int full = 0;
        for (float v : f)
            full += v == 1.f;
        EXPECT_EQ(full, c.fullStars) << c.points << " points";
        if (c.points <= 24) {
            EXPECT_EQ(f[0], 0.f) << "no star shows below 25 points";
        }
    }
}

// A rating of zero or below fills nothing and ends at once, whatever the stored score.
TEST_F(StarControlerTest, noRatingFillsNothingAndStops) {
    for (int points : {0, 24, -5000, INT32_MIN}) {
        fresh();
        load(points);
        frames(100, STEP);
        EXPECT_FALSE(stars->isStarsFilling) << points << " points";
        EXPECT_EQ(fills(), (std::array<float, 3>{0, 0, 0})) << points << " points";
    }
}

// Each star's fill phase in seconds of fill time, from the end of the one-second wait.
TEST_F(StarControlerTest, starsFillOneAfterAnotherAtTheirPace) {
    struct Case {
        int points;
        std::array<float, 3> finalFill;
        std::array<double, 3> seconds; // how long each star rises; 0 for one that never moves
    };
    const Case cases[] = {
        {1000, {0.883339f, 0, 0}, {1.0, 0, 0}},
        {5000, {1, 1, 0.333f}, {0.43, 0.75, 1.0}},
        {20000, {1, 1, 1}, {0.251, 0.335, 0.503}},
    };
    for (const Case& c : cases) {
        fresh();
        load(c.points);
        // Waiting: nothing moves for the first second.
        int waitFrames = 0;
        while (!stars->isStarsFilling && waitFrames < 200) {
            frames(1, STEP);
            ++waitFrames;
            ASSERT_EQ(fills(), (std::array<float, 3>{0, 0, 0}));
        }
        EXPECT_NEAR(waitFrames * STEP, 1.0, STEP + 1e-9) << c.points;
        const auto method = stars->star1->fillMethod;
        EXPECT_NE(method, Image::FillMethod::Radial360);
        EXPECT_EQ(stars->star2->fillMethod, method);
        EXPECT_EQ(stars->star3->fillMethod, method);

        // Filling: a star that ends full is done when it reaches 1, the partly filled
        // last one when the animation stops.
        std::array<int, 3> doneAt{-1, -1, -1};
        int step = 0;
        while (stars->isStarsFilling && step < 400) {
            frames(1, STEP);
            ++step;
            auto f = fills();
            for (int k = 0; k < 3; ++k)
                if (doneAt[k] < 0 && (f[k] == 1.f || (!stars->isStarsFilling && f[k] > 0)))
                    doneAt[k] = step;
        }
        EXPECT_FALSE(stars->isStarsFilling) << c.points << ": the animation must stop";
        auto f = fills();
        int prev = 0;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(f[k], c.finalFill[k], 1e-3f) << c.points << " star " << k + 1;
            if (c.seconds[k] == 0) {
                EXPECT_EQ(doneAt[k], -1) << c.points << " star " << k + 1;
                continue;
            }
            ASSERT_GE(doneAt[k], 0) << c.points << " star " << k + 1;
            EXPECT_NEAR((doneAt[k] - prev) * STEP, c.seconds[k], STEP + 1e-6)
                << c.points << " star " << k + 1;
            prev = doneAt[k];
        }
        EXPECT_EQ(prev, step) << c.points << ": it stops with its last star";
        frames(100, STEP);
        EXPECT_EQ(fills(), f) << "nothing moves after the stop";
    }
}

} // namespace
