#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkFixture.h"
#include "framework/ads/FullBanner.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/games_services/PlayGames.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/os/OsBridge.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/QuerysBDD.h"
#include "game/results/Frases.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include <vector>

// Records what the game asks of the operating system.
class RecordingBridge : public OsBridge {
  public:
    std::vector<std::string> urls;
    void startActivity(const AndroidIntent&) override {}
    void shareSimpleText(const std::string&) override {}
    void shareTextWithImage(const std::string&, const std::string&) override {}
    bool copyToClipboard(const std::string&) override { return true; }
    void openURL(const std::string& url) override { urls.push_back(url); }
    std::optional<std::string> installerName() override { return std::nullopt; }
    void setSleepTimeout(int) override {}
    bool isAppInstalled(const std::string&) override { return false; }
};

// The real scenes on the headless loop with the virtual clock, the packaged question
// archives of the build, fake ad networks and an in-memory preferences store.
class SceneFixture : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        GameConfig::set("debug", "1"); // the tests read what the game logs
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        Idioma::resetForTests();
        PlayGames::resetForTests();
        QuerysBDD::respostes.clear();
        Frases::resetForTests();
        auto b = std::make_unique<RecordingBridge>();
        bridge = b.get();
        OsBridge::install(std::move(b));
        registerGameScenes();
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        PlayGames::resetForTests();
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

    RecordingBridge* bridge = nullptr;
};
