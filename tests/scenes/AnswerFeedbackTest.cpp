// The reveal of an answer says its verdict in more than colour: a check mark on the
// right answer and a cross on a wrong pick (pictures in the window, characters in the
// terminal), a sound of its own for each verdict, and with speech on the verdict and
// the right answer read aloud. A screenshot of a wrong pick's reveal goes to the build's
// screenshots folder.
#include "engine/audio/Audio.h"
#include "framework/sound/ComponentSo.h"
#include "framework/tts/TextToSpeechBridge.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "frontends/headless/ScriptRunner.h"
#include "frontends/terminal/TerminalScreen.h"
#include "game/play/ButtonAnswer.h"
#include "render/FrameRenderer.h"
#include "scenes/SceneFixture.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The tests tap an answer by its scene path, step time with seconds(), and then read the outcome
// from the scene objects, the terminal capture, the list of played clips and the recorded speech
// calls. The helpers take a zero-based answer index. The clip and call records outlive a single
// case, so they are cleared just before each tap.
class AnswerFeedbackTest : public SceneFixture {
  protected:
    // A missing or inactive mark gives "", while an active one without an image or sprite gives
    // "?", which matches neither "no mark" nor a sprite name.
    std::string markOf(int i) {
        SceneObject* m = answer(i)->sceneObject()->findChild("Mark");
        if (!m || !m->activeInHierarchy()) return "";
        auto* img = m->getComponent<Image>();
        return img && img->sprite ? img->sprite->name : "?";
    }
    // Finds the row by object identity, not by its text, so a changed label cannot hide it.
    std::string terminalText(int i) {
        TerminalScreen screen = TerminalScreen::capture();
        for (auto& item : screen.items())
            if (item.object.get() == answer(i)->sceneObject()) return item.text;
        return "";
    }
    // Scene names count from 1: index 0 reads buttonAnswer1.
    std::string answerText(int i) { return text("Canvas/buttonAnswer" + std::to_string(i + 1)); }
};
} // namespace

TEST_F(AnswerFeedbackTest, TheRevealMarksSoundsAndSaysItsVerdict) {
    struct Case {
        const char* what;
        bool pickRight;
        bool sound;
        const char* clip;    // played at the reveal, "" for none
        const char* verdict; // spoken first
    };
    const Case cases[] = {
        {"right, sound on", true, true, "correct", "Right"},
        {"wrong, sound on", false, true, "wrong", "Wrong"},
        {"wrong, sound off", false, false, "", "Wrong"},
    };
    for (const Case& c : cases) {
        ComponentSo::saveSound(c.sound);
        // Speech stays on in all three cases, so the sound-off case still expects a spoken verdict
        // beside an empty clip list.
        TextToSpeechZelvo::instance()->saveSound(true);
        startGame();
        int right = correctIndex();
        ASSERT_GE(right, 0) << c.what;
        // The wrong pick is the next answer, wrapping round: right 3 gives (3 + 1) % 4 = 0.
        int pick = c.pickRight ? right : (right + 1) % 4;
        // Read before the tap, so the terminal check below compares against the plain answer.
        std::string rightText = answerText(right);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(markOf(i), "") << c.what << ": no mark before the reveal";
        Audio::silent()->played.clear();
        TextToSpeechBridge::installed().clearCalls();
        tap("Canvas/buttonAnswer" + std::to_string(pick + 1));
        seconds(1.4);
        EXPECT_EQ(markOf(pick), "") << c.what << ": no mark while the pick blinks";
        EXPECT_TRUE(Audio::silent()->played.empty()) << c.what;
        // Brings the total to 1.6 s, so the reveal must fall between 1.4 and 1.6 s after the tap.
        seconds(0.2);
        for (int i = 0; i < 4; ++i) {
            // The right answer is tested first, so a right pick expects mark_right and no cross
            // appears.
            std::string want = i == right ? "mark_right" : i == pick ? "mark_wrong" : "";
            EXPECT_EQ(markOf(i), want) << c.what << ", answer " << i;
        }
        std::string rightRow = terminalText(right);
        EXPECT_EQ(rightRow, rightText + " \u2713") << c.what;
        if (!c.pickRight) {
            EXPECT_EQ(terminalText(pick), answerText(pick) + " \u2717") << c.what;
        }
        std::vector<std::string> played = Audio::silent()->played;
        // An empty clip name means an empty list; comparing whole lists also catches an extra or
        // repeated clip.
        EXPECT_EQ(played, *c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{})
            << c.what;
        const auto& calls = TextToSpeechBridge::installed().calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            "add " + std::string(c.verdict) + ". " + rightText),
                  calls.end())
            << c.what;
    }
}

TEST_F(AnswerFeedbackTest, TheTwoVerdictSoundsAreDifferentFiles) {
    auto bytes = [](const char* name) {
        // A file that cannot be opened yields an empty string, which the size checks below reject;
        // otherwise one missing file would count as "different".
        std::ifstream in(fs::path(MARLUNE_PACKAGE_DIR) / "sounds" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string right = bytes("correct.wav"), wrong = bytes("wrong.wav");
    ASSERT_GT(right.size(), 44u);
    ASSERT_GT(wrong.size(), 44u);
    EXPECT_NE(right, wrong);
}

TEST_F(AnswerFeedbackTest, ShotOfAWrongPicksReveal) {
    startGame();
    int right = correctIndex();
    tap("Canvas/buttonAnswer" + std::to_string((right + 1) % 4 + 1));
    seconds(1.6);
    fs::path dir = fs::path(MARLUNE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    fs::path file = dir / "answer_reveal.png";
    // Clears an earlier run's picture, so the size check cannot pass on a stale file.
    fs::remove(file);
    std::ostringstream out, err;
    ScriptRunner script(out, err);
    script.setRenderer([] { return renderCurrentFrame(); });
    ASSERT_TRUE(script.execute("shot " + file.string())) << script.lastError();
    EXPECT_GT(fs::file_size(file), 1000u);
}
