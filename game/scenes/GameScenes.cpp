#include "GameScenes.h"
#include "FinishGameScene.h"
#include "GameScene.h"
#include "MainScene.h"
#include "engine/core/Runtime.h"
#include "framework/app/FrameworkTemplates.h"
#include "framework/games_services/PlayGames.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "game/state/GamePref.h"

void registerGameScenes() {
    registerFrameworkTemplates();
    // The framework sits below the game's preferences: hand it the game's steps.
    SceneManagerZelvo::setNewGameStep([](int theme) {
        GamePref::saveGameMode(theme);
        GamePref::savePoints(0);
        GamePref::saveNivell(1);
    });
    PlayGames::setGameState(
        {&GamePref::getGameMode, &GamePref::getProgress, &GamePref::saveProgress});
    Runtime& rt = Runtime::instance();
    rt.registerScene("MainScene", buildMainScene);
    rt.registerScene("GameScene", buildGameScene);
    rt.registerScene("FinishGameScene", buildFinishGameScene);
}
