// The child side of the window and terminal tests: when started with the child
// environment, runs one front end on a small scene and writes what happened, one line
// each, to the result file. Disabled in normal runs: the parent tests ask for it.
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "frontends/ChildProcess.h"
#include "frontends/FrontendTestScene.h"
#include "frontends/Frontends.h"
#include <gtest/gtest.h>

namespace {
void note(const std::string& line) {
    const char* path = std::getenv(frontend_test::CHILD_RESULT);
    if (!path) return;
    std::ofstream(path, std::ios::app) << line << std::endl;
}

// Reports the keys the runtime's input saw, and the quit step.
class KeyRecorder : public Component {
  public:
    void onStart() override { note("ready"); }
    void onUpdate() override {
        static const std::pair<Key, const char*> keys[] = {
            {Key::Escape, "escape"}, {Key::Digit1, "1"}, {Key::Digit2, "2"},
            {Key::Digit3, "3"},      {Key::Digit4, "4"}, {Key::K, "k"}};
        for (auto& [k, name] : keys)
            if (Input::getKeyDown(k)) note(std::string("key ") + name);
    }
    void onQuit() override { note("quit"); }
};
} // namespace

void buildFrontendTestScene(Runtime& rt) {
    using namespace frontend_test_scene;
    SceneObject* canvas = rt.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->setRect(0, 0, 540, 960);
    canvas->addComponent<Image>()->color = Color::rgb(0x1F, 0x2A, 0x4D);
    canvas->addComponent<KeyRecorder>();
    SceneObject* title = canvas->createChild("Title");
    title->setRect(24, 100, 492, 80);
    title->addComponent<Text>()->text = TITLE;
    auto addButton = [&](const char* name, const char* label, RectF r, Color face) {
        SceneObject* b = canvas->createChild(name);
        b->setRect(r.x, r.y, r.w, r.h);
        b->addComponent<Image>()->color = face;
        b->addComponent<Button>()->addListener([label] {
            note(std::string("clicked ") + label);
            // Help also puts a text on the front end's clipboard.
            if (std::string(label) == HELP && Clipboard::copy(CLIPBOARD_TEXT)) note("copied");
        });
        SceneObject* t = b->createChild("Label");
        t->setRect(0, 0, r.w, r.h);
        t->addComponent<Text>()->text = label;
    };
    addButton("ButtonPlay", PLAY, PLAY_RECT, PLAY_COLOR);
    addButton("ButtonHelp", HELP, HELP_RECT, Color::rgb(0x8E, 0x5B, 0xD0));
}

TEST(FrontendChild, DISABLED_Run) {
    const char* mode = std::getenv(frontend_test::CHILD_MODE);
    if (!mode) GTEST_SKIP() << "run by the window and terminal tests";
    if (const char* prefs = std::getenv(frontend_test::CHILD_PREFS)) Prefs::open(prefs);
    if (std::getenv(frontend_test::CHILD_CAMERA))
        Runtime::instance().registerScene("FrontendTest", [](Runtime& rt) {
            buildFrontendTestScene(rt);
            UiKit::camera(rt);
            // The game's background, so the frame stands apart from the border.
            auto* g = rt.find("Canvas")->addComponent<Gradient>();
            g->StartColor = {Style::BACKGROUND_TOP.r8(), Style::BACKGROUND_TOP.g8(),
                             Style::BACKGROUND_TOP.b8(), 255};
            g->EndColor = {Style::BACKGROUND_BOTTOM.r8(), Style::BACKGROUND_BOTTOM.g8(),
                           Style::BACKGROUND_BOTTOM.b8(), 255};
        });
    else
        Runtime::instance().registerScene("FrontendTest", buildFrontendTestScene);
    FrontendOptions o;
    o.firstScene = "FrontendTest";
    int rc = std::string(mode) == "window" ? runWindow(o) : runTerminal(o);
    note("exit " + std::to_string(rc));
    Runtime::resetForTests();
}
