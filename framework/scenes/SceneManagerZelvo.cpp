/*
 * Passes scene changes to the runtime; a new game first runs the registered step, then the
 * advertisement call, then the load.
 */
#include "SceneManagerZelvo.h"
#include "engine/core/Runtime.h"
#include "framework/ads/FullBanner.h"
#include "framework/log/Logs.h"

void SceneManagerZelvo::openSceneStatic(const std::string& scene) {
    Runtime::instance().loadScene(scene);
}

void SceneManagerZelvo::goToScene(int game) {
    if (newGameStep_) {
        // A step that throws is logged and the game scene still opens, with whatever the step had
        // stored by then.
        try {
            newGameStep_(game);
        } catch (const std::exception& e) {
            Logs::exception(e);
        }
    } else {
        Logs::error("goToScene: no new-game step is registered, so theme, points and level are "
                    "not reset. Call SceneManagerZelvo::setNewGameStep at start-up.");
    }
    FullBanner::showInterstitialOneTime();
    openSceneStatic(GameScene);
}

std::string SceneManagerZelvo::loadedLevelName() {
    return Runtime::instance().sceneName();
}
