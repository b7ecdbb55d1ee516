// Between two scenes no frame is drawn of the new one before its start steps ran: the
// terminal and the script's shot show the next question set up, never an empty card.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontends/headless/ScriptRunner.h"
#include "frontends/terminal/TerminalScreen.h"
#include "support/EngineFixture.h"
#include <functional>
#include <sstream>

namespace {
// Fills its card when it starts, as the game's controller does with the question.
class QuestionCard : public Component {
  public:
    Ref<Text> question;
    Ref<SceneObject> answer;
    void onStart() override {
        if (Text* t = question.get()) t->text = "Which is the largest planet?";
        if (SceneObject* a = answer.get())
            a->findChild("Text")->getComponent<Text>()->text = "Jupiter";
    }
};

class FirstDrawTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rt().registerScene("Before", [](Runtime& r) {
            SceneObject* canvas = r.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->setRect(0, 0, 540, 960);
        });
        rt().registerScene("Question", [](Runtime& r) {
            SceneObject* canvas = r.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->setRect(0, 0, 540, 960);
            auto* card = canvas->addComponent<QuestionCard>();
            SceneObject* q = canvas->createChild("Question");
            q->setRect(24, 100, 492, 100);
            card->question = q->addComponent<Text>();
            SceneObject* a = canvas->createChild("buttonAnswer1");
            a->setRect(24, 400, 492, 80);
            a->addComponent<Image>();
            a->addComponent<Button>();
            SceneObject* label = a->createChild("Text");
            label->setRect(0, 0, 492, 80);
            label->addComponent<Text>();
            card->answer = a;
        });
    }
    // The next question is asked for during a frame and built at its end.
    void loadTheQuestionDuringAFrame() {
        ASSERT_TRUE(rt().loadSceneNow("Before"));
        frames(1);
        rt().loadScene("Question");
        frames(1);
        ASSERT_EQ(rt().sceneName(), "Question");
    }
    static std::string questionText() {
        SceneObject* q = Runtime::instance().find("Canvas/Question");
        return q ? q->getComponent<Text>()->text : "<none>";
    }
};

TEST_F(FirstDrawTest, TheFirstDrawOfASceneShowsItStarted) {
    struct Case {
        const char* drawer;
        std::function<std::vector<std::string>()> draw; // the texts the drawing showed
    };
    const Case cases[] = {
        {"terminal",
         [] {
             std::vector<std::string> shown;
             TerminalScreen screen = TerminalScreen::capture();
             for (auto& item : screen.items())
                 shown.push_back(item.text);
             return shown;
         }},
        {"script shot",
         [this] {
             std::vector<std::string> shown;
             std::ostringstream out, err;
             ScriptRunner runner(out, err);
             // Stands in for the renderer: notes what the scene holds as it is drawn.
             runner.setRenderer([&]() -> std::optional<Texture> {
                 shown.push_back(questionText());
                 return Texture(2, 2);
             });
             EXPECT_TRUE(runner.execute("shot " + (dataDir / "first.png").string()))
                 << runner.lastError();
             return shown;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawer);
        loadTheQuestionDuringAFrame();
        std::filesystem::create_directories(dataDir);
        std::vector<std::string> shown = c.draw();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "Which is the largest planet?");
        if (shown.size() > 1) {
            EXPECT_EQ(shown[1], "Jupiter") << "not the button's name";
        }
        // Its first update still starts nothing again.
        frames(1);
        EXPECT_EQ(questionText(), "Which is the largest planet?");
    }
}
} // namespace
