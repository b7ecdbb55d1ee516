#pragma once
#include "app/CompositionRoot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tts/SilentSpeechBridge.h"
#include "game/questions/DataBaseAccess.h"
#include "services/os/RecordingOsBridge.h"
#include "support/FrameworkFixture.h"
#include <vector>

// The real scenes on the headless loop with the virtual clock, put together as the game
// does it, with the packaged question archives of the build, fake ad networks, a
// recording OS bridge, the local games service and an in-memory preferences store.
class SceneFixture : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        GameConfig::set("debug", "1"); // the tests read what the game logs
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        auto b = std::make_unique<RecordingOsBridge>();
        bridge = b.get();
        // Speech records what it is asked to say; the espeak bridge has tests of its own.
        CompositionRoot::compose({std::move(b), ads, mediation, consent, nullptr,
                                  std::make_unique<SilentSpeechBridge>()});
    }
    // Starts a game of `theme` from the main scene as a player would.
    void startGame(const std::string& themeButton = "ButtonThemescience") {
        rt().loadSceneNow("MainScene");
        frames(2);
        tap(themeButton);
        frames(2);
        ASSERT_EQ(rt().sceneName(), "GameScene");
    }
    void tap(const std::string& path) {
        SceneObject* o = rt().find(path);
        ASSERT_NE(o, nullptr) << path << " in " << rt().sceneName();
        UiEvents::tap(o);
    }
    // Runs frames until `seconds` of game time have passed.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    int correctIndex() const {
        std::string q = DataBaseAccess::getPreguntaActual();
        return q.empty() ? -1 : q.back() - '0';
    }
    Button* answer(int i) {
        return rt().find("Canvas/buttonAnswer" + std::to_string(i + 1))->getComponent<Button>();
    }
    Color answerColor(int i) { return answer(i)->sceneObject()->getComponent<Image>()->color; }
    std::string text(const std::string& path) {
        return rt().find(path)->getComponentInChildren<Text>()->text;
    }

    RecordingOsBridge* bridge = nullptr;
};
