#pragma once
#include "engine/core/Component.h"
#include <functional>
#include <string>

// The one place scenes are loaded from, and the start of a new game from a theme.
class SceneManagerZelvo : public Component {
  public:
    static inline const std::string MainScene = "MainScene";
    static inline const std::string GameScene = "GameScene";
    static inline const std::string FinishGameScene = "FinishGameScene";
    static inline const std::string Shop = "Shop";

    // Replaces the loaded scene at the end of the frame; an unknown name is reported by
    // the runtime and the current scene stays.
    static void openSceneStatic(const std::string& scene);
    void openScene(const std::string& scene) { openSceneStatic(scene); }
    void openScene(int game) { goToScene(game); }

    // A new game of theme `game`: the game's reset step (theme, points 0, level 1),
    // then the one interstitial of the run, then the game scene.
    static void goToScene(int game);
    static std::string loadedLevelName();

    // The game's preferences live above the framework, so the game registers the step
    // that stores a new game (GamePref: game mode, points 0, level 1).
    static void setNewGameStep(std::function<void(int game)> step) {
        newGameStep_ = std::move(step);
    }
    static void resetForTests() { newGameStep_ = nullptr; }

  private:
    static inline std::function<void(int)> newGameStep_;
};
