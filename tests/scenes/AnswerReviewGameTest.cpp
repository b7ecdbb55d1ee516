// The answer review of a whole game through the real binary's headless script: the picks
// the script made and the right answers of the questions it was shown, in the review on
// the results screen, and again after a restart from the stored review.
#include "SceneFixture.h"
#include "engine/image/Texture.h"
#include "engine/text/JsonText.h"
#include "framework/util/StringUtil.h"
#include "game/review/AnswerReview.h"
#include "game/state/GamePref.h"
#include "support/ShellRun.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
// Every string value the script printed for `key`, in order, unescaped.
std::vector<std::string> prefValues(const std::string& out, const std::string& key) {
    std::vector<std::string> values;
    const std::string head = "{\"key\":" + JsonText::quote(key) + ",\"value\":\"";
    for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
        std::string v;
        for (size_t i = at + head.size(); i < out.size() && out[i] != '"'; ++i) {
            if (out[i] == '\\' && i + 1 < out.size()) ++i;
            v += out[i];
        }
        values.push_back(v);
    }
    return values;
}

struct Expected {
    std::string question, pick, right;
};

class AnswerReviewGameTest : public SceneFixture {
  protected:
    // The review's overlay, found shown or hidden.
    SceneObject* review() {
        for (SceneObject* r : rt().roots())
            if (r->name() == "Review") return r;
        return nullptr;
    }
    // The review panel's row texts.
    std::string row(int i, const std::string& part) {
        return text("Review/Card/Row" + std::to_string(i) + "/" + part);
    }
};

TEST_F(AnswerReviewGameTest, TheReviewListsTheScriptsPicksAndTheRightAnswersAlsoAfterARestart) {
    fs::path shots = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::path data = fs::temp_directory_path() / ("marlune-review-game-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::create_directories(shots);
    std::ostringstream script;
    script
        << "set-time 2026-12-22T10:00:00Z\nframes 2\nwait 4\nclick ButtonThemehistory\nwait 1.2\n";
    for (int level = 1; level <= 10; ++level)
        script << "expect-text Canvas/TopBar/TextNivell " << level << "/10\n"
               << "pref QUESTION_ACTUAL\n"
               << "key " << (level % 4 + 1) << "\n"
               << "wait 2.6\n";
    script << "wait 4\nclick ButtonReview\nframes 2\n"
           << "shot " << (shots / "review.png").string() << "\n"
           << "dump\nquit\n";
    std::ofstream(data / "game.script") << script.str();
    int status = 0;
    std::string out = shellRun("MARLUNE_ADS_FILL=0 " + std::string(MARLUNE_BINARY_DIR) +
                                   "/marlune --headless --data-dir " + data.string() +
                                   " --script " + (data / "game.script").string() + " 2>&1",
                               status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;

    // What the script saw and picked: field 2 + key - 1 is the pick, field 6 the right one.
    std::vector<std::string> questions = prefValues(out, "QUESTION_ACTUAL");
    ASSERT_EQ(questions.size(), 10u) << out;
    std::vector<Expected> expected;
    for (int level = 1; level <= 10; ++level) {
        auto f = StringUtil::split(questions[size_t(level - 1)], ';');
        ASSERT_EQ(f.size(), 7u) << questions[size_t(level - 1)];
        int pick = level % 4, right = std::stoi(f[6]);
        expected.push_back({std::to_string(level) + ". " + StringUtil::firtsCapital(f[1]),
                            f[size_t(2 + pick)], f[size_t(2 + right)]});
    }
    for (const Expected& e : expected) {
        EXPECT_NE(out.find(JsonText::quote(e.question)), std::string::npos) << e.question;
        EXPECT_NE(out.find(JsonText::quote("Your answer: " + e.pick)), std::string::npos) << e.pick;
        EXPECT_NE(out.find(JsonText::quote("Right answer: " + e.right)), std::string::npos)
            << e.right;
    }
    auto png = Png::load((shots / "review.png").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 540);

    // A restart: the store the game wrote, the results screen, its review.
    Prefs::open((data / "prefs.db").string());
    rt().loadSceneNow("FinishGameScene");
    frames(2);
    ASSERT_FALSE(review()->activeSelf());
    tap("Canvas/TopBar/ButtonReview");
    frames(1);
    ASSERT_TRUE(review()->activeInHierarchy());
    for (int level = 1; level <= 10; ++level) {
        const Expected& e = expected[size_t(level - 1)];
        EXPECT_EQ(row(level, "Question"), e.question);
        EXPECT_EQ(row(level, "Pick"), "Your answer: " + e.pick);
        EXPECT_EQ(row(level, "Right"), "Right answer: " + e.right);
        // No time ran out and no help was bought.
        EXPECT_EQ(row(level, "TimeOut"), "");
        EXPECT_EQ(row(level, "Help"), "");
    }
    // The points of the rows add up to the game's points.
    int sum = 0;
    for (auto& e : AnswerReview::load())
        sum += e.points;
    EXPECT_EQ(sum, Prefs::getInt("POINTS_TEMA_GAME3en"));
    // Escape closes the review and stays on the results screen.
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(review()->activeSelf());
    EXPECT_EQ(rt().sceneName(), "FinishGameScene");
    Prefs::useMemory();
    fs::remove_all(data);
}

TEST_F(AnswerReviewGameTest, ATimeOutAndAHelpAreMarkedAndANewGameStartsAnEmptyReview) {
    CoinsHelper::saveCoins(100);
    startGame();
    seconds(40); // level 1 runs out of time
    ASSERT_EQ(GamePref::getNivell(), 2);
    frames(2);
    tap("Canvas/Helps/ButtonHelp50");
    int right = correctIndex();
    tap("Canvas/buttonAnswer" + std::to_string(right + 1));
    seconds(3);
    ASSERT_EQ(GamePref::getNivell(), 3);
    std::vector<AnswerReview::Entry> answers = AnswerReview::load();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].timeOut);
    EXPECT_FALSE(answers[0].helpUsed);
    EXPECT_EQ(answers[0].pick, "");
    EXPECT_EQ(answers[0].points, 0);
    EXPECT_FALSE(answers[1].timeOut);
    EXPECT_TRUE(answers[1].helpUsed);
    EXPECT_EQ(answers[1].pick, answers[1].right);
    EXPECT_EQ(answers[1].points, GamePref::getPoints());

    rt().loadSceneNow("FinishGameScene");
    frames(2);
    tap("Canvas/TopBar/ButtonReview");
    frames(1);
    EXPECT_EQ(row(1, "TimeOut"), "Time out");
    EXPECT_EQ(row(1, "Pick"), "");
    EXPECT_EQ(row(2, "Help"), "Help used");
    EXPECT_FALSE(review()->findChild("Card/Row3")->activeSelf());
    tap("Review/Card/ButtonCloseReview");
    frames(1);
    EXPECT_FALSE(review()->activeSelf());

    // A new game: the last one's review gives way.
    startGame();
    EXPECT_TRUE(AnswerReview::load().empty());
    rt().loadSceneNow("FinishGameScene");
    frames(2);
    tap("Canvas/TopBar/ButtonReview");
    frames(1);
    EXPECT_TRUE(review()->findChild("Card/Empty")->activeSelf());
    EXPECT_FALSE(review()->findChild("Card/Row1")->activeSelf());
}
} // namespace
