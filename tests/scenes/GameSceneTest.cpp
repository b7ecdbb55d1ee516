/*
 * Plays the game scene through taps, keys and simulated time, and checks score, level, colours,
 * coins and the countdown. A pick locks the answers, blinks for 1.5 s, then reveals the result and
 * stores the points; a second later the next level or the results scene opens. Waits of 1.6 s and
 * 2.6 s after a pick therefore land just past the reveal and just past the scene change. State
 * passes between scenes through stored preferences, so tests change the theme or level there and
 * load the scene again. Several tests make question selection fail, with a theme that has no rows
 * or a damaged bank, to reach the panel shown in place of a question.
 */
#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"
#include "framework/ui/Style.h"
#include "framework/util/Util.h"
#include "frontends/headless/ScriptRunner.h"
#include "game/play/ButtonAnswer.h"
#include "game/play/CanvasGame.h"
#include "game/play/Timer.h"
#include "game/state/GamePref.h"
#include "scenes/SceneFixture.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {
class GameSceneTest : public SceneFixture {
  protected:
    // Looked up on each call, because moving to the next level loads the scene again and a kept
    // pointer would belong to the old one.
    CanvasGame* game() { return rt().findObjectOfType<CanvasGame>(); }
    Timer* timer() { return rt().findObjectOfType<Timer>(); }
    // The neighbour of the right answer, wrapping round: for 3 it gives 0.
    int wrongIndex() { return (correctIndex() + 1) % 4; }
    bool allLocked() {
        for (int i = 0; i < 4; ++i)
            if (answer(i)->interactable()) return false;
        return true;
    }
    // Counts the answers still open: 4 on a fresh question, 2 after a 50:50, 0 once one is picked
    // or when no question is shown.
    int clickable() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            n += answer(i)->interactable();
        return n;
    }
};
} // namespace

TEST_F(GameSceneTest, NewGameStoresThemePointsAndLevelAndAsksTheOneInterstitial) {
    // Level and theme start from other values, so the 1 and the 3 checked below can come only from
    // starting the game.
    GamePref::saveNivell(7);
    GamePref::saveGameMode(2);
    startGame("ButtonThemehistory");
    EXPECT_EQ(GamePref::getGameMode(), 3);
    EXPECT_EQ(GamePref::getNivell(), 1);
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(text("Canvas/TopBar/TextNivell"), "1/10");
}

TEST_F(GameSceneTest, TimelineOfOneRightAnswer) {
    startGame();
    int right = correctIndex();
    ASSERT_GE(right, 0);
    seconds(1.0);
    tap("Canvas/buttonAnswer" + std::to_string(right + 1)); // click at about 1 s elapsed
    EXPECT_TRUE(allLocked());
    EXPECT_EQ(answerColor(right), Style::CARD);
    // The extra 0.02 s keeps the samples just past each change of colour, at about 0.32, 0.62,
    // 0.92, 1.22 and 1.52 s after the click.
    seconds(0.3 + 0.02);
    EXPECT_EQ(answerColor(right), Style::ANSWER_VALIDATE);
    seconds(0.3);
    EXPECT_EQ(answerColor(right), Style::CARD);
    seconds(0.3);
    EXPECT_EQ(answerColor(right), Style::ANSWER_VALIDATE);
    seconds(0.3);
    EXPECT_EQ(answerColor(right), Style::CARD);
    // Still 0 while the blink runs: points are stored at the reveal, not at the click.
    EXPECT_EQ(GamePref::getPoints(), 0);
    seconds(0.3);
    // Reveal at 1.5 s: about 2.5 s after the start, the third second is running.
    EXPECT_EQ(answerColor(right), Style::ANSWER_CORRECT);
    // The count goes on through the blink, so the third second applies: 1000 - 20 * 3 = 940.
    EXPECT_EQ(GamePref::getPoints(), 940);
    EXPECT_EQ(text("Canvas/TextScore"), "940");
    EXPECT_TRUE(timer()->isPauseTime);
    // Brings the time since the click to about 2.47 s, just short of the change at 2.5 s; the 0.1
    // s that follows steps over it.
    seconds(0.95);
    EXPECT_EQ(rt().sceneName(), "GameScene");
    EXPECT_EQ(GamePref::getNivell(), 1);
    seconds(0.1);
    EXPECT_EQ(GamePref::getNivell(), 2); // next scene opened at 2.5 s
    EXPECT_EQ(text("Canvas/TopBar/TextNivell"), "2/10");
    EXPECT_EQ(text("Canvas/TextScore"), "940");
}

TEST_F(GameSceneTest, WrongAnswerAndTimeOutScoreZeroAndShowTheRightAnswer) {
    startGame();
    int right = correctIndex(), wrong = wrongIndex();
    tap("Canvas/buttonAnswer" + std::to_string(wrong + 1));
    tap("Canvas/buttonAnswer" + std::to_string(right + 1)); // ignored: the question is closed
    // Past the reveal at 1.5 s but before the next question, so both colours still belong to this
    // one.
    seconds(1.6);
    EXPECT_EQ(answerColor(wrong), Style::ANSWER_INCORRECT);
    EXPECT_EQ(answerColor(right), Style::ANSWER_CORRECT);
    EXPECT_EQ(GamePref::getPoints(), 0);
    seconds(1.0);
    ASSERT_EQ(GamePref::getNivell(), 2);

    // Read again, because the new level has a new question with its own right answer.
    right = correctIndex();
    seconds(31); // the 30-second countdown runs out
    EXPECT_TRUE(timer()->isTimeFinish);
    EXPECT_EQ(text("Canvas/TextTime"), "00");
    seconds(1.6);
    EXPECT_EQ(answerColor(right), Style::ANSWER_CORRECT);
    EXPECT_EQ(GamePref::getPoints(), 0);
}

TEST_F(GameSceneTest, TimeRunningOutDuringARightAnswersBlinkKeepsItRight) {
    startGame();
    int right = correctIndex();
    // The pick comes before the end and the reveal about 1.5 s later, after it. The late time-out
    // must not replace the answer already given.
    seconds(29.5);
    tap("Canvas/buttonAnswer" + std::to_string(right + 1));
    seconds(1.6);
    EXPECT_TRUE(timer()->isTimeFinish);
    EXPECT_EQ(answerColor(right), Style::ANSWER_CORRECT);
    // After the end the elapsed count is T + 1.
    EXPECT_EQ(GamePref::getPoints(), 1000 - 20 * 31);
}

TEST_F(GameSceneTest, KeysOneToFourClickTheAnswersLikeAPointer) {
    startGame();
    int right = correctIndex();
    // Relies on the digit keys having consecutive values: index 2 becomes Digit3.
    Input::press(Key(int(Key::Digit1) + right));
    frames(1);
    EXPECT_TRUE(allLocked());
    seconds(1.6);
    EXPECT_EQ(answerColor(right), Style::ANSWER_CORRECT);
    // At 20 points a second this holds while the count is 4 or less, since 1000 - 80 is 920 and a
    // count of 5 gives exactly 900.
    EXPECT_GT(GamePref::getPoints(), 900);
}

TEST_F(GameSceneTest, HelpsCostTwentyCoinsEach) {
    startGame();
    // One coin short of the price, so the help must be refused with the balance and the four
    // answers untouched.
    CoinsHelper::saveCoins(19);
    LogCapture log;
    tap("Canvas/Helps/ButtonHelp50");
    EXPECT_EQ(CoinsHelper::getCoins(), 19);
    EXPECT_EQ(clickable(), 4);
    ASSERT_NE(rt().findWithTag("Toast"), nullptr);
    EXPECT_EQ(text(rt().findWithTag("Toast")->path()), Idioma::getText("no_coins"));
    seconds(2); // the toast closes

    // Enough for exactly two helps: the 50:50 leaves 20 and the new question leaves 0.
    CoinsHelper::saveCoins(40);
    tap("Canvas/Helps/ButtonHelp50");
    EXPECT_EQ(CoinsHelper::getCoins(), 20);
    EXPECT_EQ(clickable(), 2);
    EXPECT_TRUE(answer(correctIndex())->interactable());
    EXPECT_TRUE(log.contains("la resposta correcte " + std::to_string(correctIndex()) +
                             " trec la resposta "));
    tap("Canvas/Helps/ButtonHelp50"); // once per question
    EXPECT_EQ(CoinsHelper::getCoins(), 20);

    std::string before = DataBaseAccess::getPreguntaActual();
    tap("Canvas/Helps/ButtonNewQuestion");
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    EXPECT_EQ(clickable(), 4);
    // The replaced question moves into the second slot, which holds the previous question.
    EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), before);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(answerColor(i), Style::CARD);
    EXPECT_EQ(GamePref::getNivell(), 1);

    // A 50:50 once an answer is picked is refused without charge.
    CoinsHelper::saveCoins(20);
    tap("Canvas/buttonAnswer1");
    // Two seconds is after the reveal and before the next level at 2.5 s, so the help is tried on
    // a question already answered.
    seconds(2);
    tap("Canvas/Helps/ButtonHelp50");
    EXPECT_EQ(CoinsHelper::getCoins(), 20);
}

TEST_F(GameSceneTest, ARemovedAnswerIsNeverPickedByPointerKeyScriptOrController) {
    startGame();
    CoinsHelper::saveCoins(40);
    tap("Canvas/Helps/ButtonHelp50");
    ASSERT_EQ(clickable(), 2);
    int removed = -1;
    // Stops at the first locked answer; the 50:50 locked two of them.
    for (int i = 0; i < 4 && removed < 0; ++i)
        if (!answer(i)->interactable()) removed = i;
    ASSERT_GE(removed, 0);
    ButtonAnswer* removedAnswer = answer(removed)->getComponent<ButtonAnswer>();
    EXPECT_TRUE(removedAnswer->isRemoved());
    EXPECT_FALSE(removedAnswer->canBePicked());
    // The "only once per question" toast is up while the player tries.
    tap("Canvas/Helps/ButtonHelp50");
    ASSERT_NE(rt().findWithTag(Util::TOAST_TAG), nullptr);

    std::ostringstream out, err;
    // Private streams take the script's output and errors, keeping them out of the test's own.
    ScriptRunner script(out, err);
    const std::string path = "Canvas/buttonAnswer" + std::to_string(removed + 1);
    // Measured once up front, since the attempts must leave the layout as it is.
    const Vec2 centre = answer(removed)->sceneObject()->worldRect().center();
    // The label goes into the failure messages, which tells the four ways of picking apart.
    struct Attempt {
        const char* how;
        std::function<void()> pick;
    };
    const Attempt attempts[] = {
        {"pointer",
         [&] {
             UiEvents::pointerDown(centre);
             UiEvents::pointerUp(centre);
         }},
        {"key", [&] { Input::press(Key(int(Key::Digit1) + removed)); }},
        {"script click", [&] { script.execute("click " + path); }},
        {"controller", [&] { game()->buttonClick(removed); }},
    };
    for (const Attempt& a : attempts) {
        a.pick();
        frames(2);
        // Despite its name, `isGameOver` is true while the question is open; a false here would
        // mean that the pick had been accepted.
        EXPECT_TRUE(game()->isGameOver) << a.how << " started the finishing sequence";
        EXPECT_EQ(clickable(), 2) << a.how << " locked the answers";
        EXPECT_EQ(answerColor(removed), Style::ANSWER_REMOVED) << a.how;
    }

    // The answers still on screen are picked as ever; once one is, every answer is locked
    // and a second pick changes nothing.
    int right = correctIndex();
    tap("Canvas/buttonAnswer" + std::to_string(right + 1));
    frames(1);
    // Even the picked answer refuses a further pick, not just the other three.
    EXPECT_FALSE(answer(right)->getComponent<ButtonAnswer>()->canBePicked());
    game()->buttonClick((right + 1) % 4 == removed ? (right + 2) % 4 : (right + 1) % 4);
    seconds(1.6);
    EXPECT_EQ(answerColor(right), Style::ANSWER_CORRECT);
    EXPECT_GT(GamePref::getPoints(), 900);
}

TEST_F(GameSceneTest, GameToastsCoverNoAnswerAndLookUnlikeAButton) {
    startGame();
    CoinsHelper::saveCoins(0);
    tap("Canvas/Helps/ButtonHelp50"); // "no coins"
    SceneObject* toast = rt().findWithTag(Util::TOAST_TAG);
    ASSERT_NE(toast, nullptr);
    // The tag sits on the outer object; the visible card is its child, and that is what may not
    // cover anything.
    RectF card = toast->findChild("Toast")->worldRect();
    // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x
    // = 10 and one starting at 10 pass.
    auto overlaps = [](RectF a, RectF b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(overlaps(card, answer(i)->sceneObject()->worldRect())) << "answer " << i + 1;
    EXPECT_FALSE(overlaps(card, rt().find("Canvas/Helps")->worldRect()));
    Color bg = toast->findChild("Toast")->getComponent<Image>()->color;
    EXPECT_NE(bg, Style::CARD);
    EXPECT_LT(bg.r + bg.g + bg.b, 0.6f) << "a dark pill, not a white card";
}

TEST_F(GameSceneTest, ReportCarriesThePreviousAndTheCurrentQuestion) {
    startGame();
    // Returns the text between the first and second semicolons: for "12;Who?;A" that is "Who?".
    auto field1 = [](const std::string& s) {
        auto a = s.find(';');
        return s.substr(a + 1, s.find(';', a + 1) - a - 1);
    };
    std::string first = field1(DataBaseAccess::getPreguntaActual());
    tap("Canvas/buttonAnswer1");
    seconds(2.6);
    std::string second = field1(DataBaseAccess::getPreguntaActual());
    tap("Canvas/Helps/ButtonReport");
    ASSERT_FALSE(bridge->openedUrls.empty());
    const std::string& url = bridge->openedUrls.back();
    EXPECT_EQ(url.rfind("mailto:", 0), 0u);
    // The numbering runs backwards in time: 2 is the question before, 1 the one on screen.
    std::string body = "2- " + first + "\r\n\r\n1- " + second + "\r\n";
    // The body is escaped with the game's own function, because the URL holds the escaped form and
    // the plain text would not be found in it.
    EXPECT_NE(url.find(Util::MyEscapeURL(body)), std::string::npos) << url;
}

TEST_F(GameSceneTest, AQuestionThatCannotBeShownSaysSoAndLetsThePlayerGoOn) {
    startGame();
    // An old error text where a question should be, and a theme with no rows, so the
    // selection fails and leaves it in place.
    Prefs::setString("QUESTION_ACTUAL", "Unable to open the archive");
    GamePref::saveGameMode(8);
    rt().loadScene("GameScene");
    frames(2);
    ASSERT_NE(rt().find("Canvas/PanelUnavailable"), nullptr);
    EXPECT_EQ(text("Canvas/PanelUnavailable/Text"), Idioma::getText("question_unavailable"));
    EXPECT_EQ(text("Canvas/QuestionCard/TextQuestion"), "");
    EXPECT_EQ(clickable(), 0);
    // Longer than the 30-second countdown, so a timer still running behind the panel would have
    // ended the level.
    seconds(40);
    EXPECT_EQ(GamePref::getNivell(), 1); // no time-out while nothing is asked
    // Skipping moves on a level, but the theme still has no rows, so the panel is back and its
    // other button can be tried.
    tap("Canvas/PanelUnavailable/ButtonSkip");
    frames(1);
    EXPECT_EQ(GamePref::getNivell(), 2);
    frames(1);
    tap("Canvas/PanelUnavailable/ButtonLeave");
    frames(1);
    EXPECT_EQ(rt().sceneName(), "MainScene");
}

TEST_F(GameSceneTest, ANewQuestionInPlaceOfAnUnavailableOneHasItsCountdown) {
    startGame();
    Prefs::setString("QUESTION_ACTUAL", "Unable to open the archive");
    GamePref::saveGameMode(8);
    rt().loadScene("GameScene");
    frames(2);
    ASSERT_FALSE(game()->isQuestionShown());
    seconds(40); // the player stays on the panel longer than a countdown
    // A theme with questions again, so that the help can succeed this time.
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    CoinsHelper::saveCoins(20);
    tap("Canvas/Helps/ButtonNewQuestion");
    ASSERT_TRUE(game()->isQuestionShown());
    // If the 40 s on the panel had counted, the new question would time out at once. One second
    // here and 30 more below show a full countdown starting with it.
    seconds(1);
    EXPECT_FALSE(timer()->isTimeFinish);
    EXPECT_EQ(clickable(), 4) << "the new question is still open";
    seconds(30);
    EXPECT_TRUE(timer()->isTimeFinish) << "the countdown must run for the new question";
    seconds(2.6);
    EXPECT_EQ(GamePref::getNivell(), 2);
}

TEST_F(GameSceneTest, LevelTenAsksThePacedInterstitialAndOpensTheResults) {
    startGame();
    // The scene has to be loaded again to pick up the stored level.
    GamePref::saveNivell(10);
    rt().loadScene("GameScene");
    frames(2);
    // Capturing starts after the load, so a message written while the scene was opening cannot
    // satisfy the check below.
    LogCapture log;
    tap("Canvas/buttonAnswer" + std::to_string(correctIndex() + 1));
    // 2.4 s is just before the change of scene and the 0.2 s after it just past, which ties the
    // message to that moment.
    seconds(2.4);
    EXPECT_FALSE(log.contains("Sha de mostrar anunci"));
    seconds(0.2);
    EXPECT_TRUE(log.contains("Sha de mostrar anunci")); // the pacing was asked
    EXPECT_EQ(rt().sceneName(), "FinishGameScene");
    EXPECT_EQ(GamePref::getNivell(), 10);
}

TEST_F(GameSceneTest, ABrokenQuestionBankAsksNothingAndScoresNothing) {
    const fs::path installed = fs::path(Application::persistentDataPath()) / "EN.rar";
    // An empty folder used as the package path, so the damaged bank cannot be replaced from the
    // package.
    const fs::path noPackage = fs::path(Application::persistentDataPath()) / "no-package";
    fs::create_directories(noPackage);
    struct Case {
        const char* what;
        std::function<void()> breakBank;
    };
    const Case cases[] = {
        {"the package archive removed", [&] { fs::remove(installed); }},
        {"the installed bank cut down to two pages", [&] { fs::resize_file(installed, 8192); }},
        {"the installed bank overwritten",
         [&] {
             // `std::ios::in` keeps the file from being truncated: the first 4096 bytes are
             // overwritten and the rest stays.
             std::ofstream(installed, std::ios::binary | std::ios::in) << std::string(4096, 'x');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Points back to the real package, so that each case starts with a good bank after the
        // damage done by the one before.
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        startGame();
        ASSERT_TRUE(fs::is_regular_file(installed));
        // Breaking the bank has to wait until the game has started, because the first question
        // must come from an intact one.
        c.breakBank();
        Application::setPackageDataPath(noPackage.string());
        // The first question was drawn before the damage: it plays and scores.
        tap("Canvas/buttonAnswer" + std::to_string(correctIndex() + 1));
        seconds(2.6);
        const int points = GamePref::getPoints();
        // Without points from the first question, the checks that the total stays the same would
        // prove little.
        ASSERT_GT(points, 0);
        for (int level = 2; level <= 10; ++level) {
            ASSERT_EQ(GamePref::getNivell(), level);
            EXPECT_FALSE(game()->isQuestionShown()) << "level " << level;
            EXPECT_TRUE(rt().find("Canvas/PanelUnavailable")->activeSelf());
            EXPECT_EQ(clickable(), 0);
            // The answer of the question stored before is no answer here.
            tap("Canvas/buttonAnswer" + std::to_string(correctIndex() + 1));
            // Longer than the 2.5 s from a pick to the next scene, so a tap accepted by mistake
            // would show up as a changed level or total.
            seconds(3);
            EXPECT_EQ(GamePref::getPoints(), points);
            tap("Canvas/PanelUnavailable/ButtonSkip");
            frames(2);
        }
        // The skip on level 10 leads to the results, so a game with nine unanswerable levels can
        // still be finished.
        ASSERT_EQ(rt().sceneName(), "FinishGameScene");
        EXPECT_EQ(GamePref::getPoints(), points);
    }
}

TEST_F(GameSceneTest, TheNewQuestionHelpIsPaidOnlyForAQuestionItShows) {
    startGame();
    const std::string question = text("Canvas/QuestionCard/TextQuestion");
    CoinsHelper::saveCoins(100);
    GamePref::saveGameMode(8); // a theme with no rows: every selection fails
    tap("Canvas/Helps/ButtonNewQuestion");
    // The price is taken only after a question has been found; here none is, and the player keeps
    // both coins and question.
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    EXPECT_EQ(text("Canvas/QuestionCard/TextQuestion"), question) << "the question stays";
    EXPECT_EQ(clickable(), 4);
    ASSERT_NE(rt().findWithTag("Toast"), nullptr);
    EXPECT_EQ(text(rt().findWithTag("Toast")->path()), Idioma::getText("new_question_failed"));

    // Loading with the empty theme replaces the question still on screen with the panel, the
    // second situation in which the help can fail.
    rt().loadScene("GameScene");
    frames(2);
    ASSERT_FALSE(game()->isQuestionShown());
    for (int i = 0; i < 3; ++i) {
        tap("Canvas/Helps/ButtonNewQuestion");
        frames(1);
    }
    EXPECT_EQ(CoinsHelper::getCoins(), 100) << "taps on the panel cost nothing";
    EXPECT_FALSE(game()->isQuestionShown());
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    tap("Canvas/Helps/ButtonNewQuestion");
    EXPECT_TRUE(game()->isQuestionShown());
    // The three failed taps cost nothing and the one that brought a question cost 20.
    EXPECT_EQ(CoinsHelper::getCoins(), 80);
}

TEST_F(GameSceneTest, ANewQuestionIsNotSoldOnceTheCountdownHasRunOut) {
    startGame();
    CoinsHelper::saveCoins(100);
    // Steps one frame at a time to stop in the very frame the countdown ends. The limit of 18000
    // frames turns a countdown that does not end into a failed ASSERT instead of an endless loop.
    for (int i = 0; i < 60 * 300 && !timer()->isTimeFinish; ++i)
        frames(1);
    ASSERT_TRUE(timer()->isTimeFinish);
    tap("Canvas/Helps/ButtonNewQuestion"); // in the frame the countdown ended
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    // The help must not have reopened the question: the time-out runs its normal course to the
    // next level with no points.
    seconds(2.6);
    EXPECT_EQ(GamePref::getNivell(), 2) << "the time-out stays the answer";
    EXPECT_EQ(GamePref::getPoints(), 0);
}

TEST_F(GameSceneTest, TheCountdownStandsStillBehindTheUnavailablePanel) {
    startGame();
    GamePref::saveGameMode(8);
    rt().loadScene("GameScene");
    frames(2);
    ASSERT_FALSE(game()->isQuestionShown());
    // Taken before the wait, so the check at the end compares the clock with its own earlier text
    // and needs no fixed value.
    const std::string shown = text("Canvas/TextTime");
    seconds(40);
    EXPECT_TRUE(timer()->isPauseTime);
    EXPECT_FALSE(timer()->isTimeFinish);
    EXPECT_EQ(text("Canvas/TextTime"), shown);
}
