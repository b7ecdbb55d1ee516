/*
 * Registers the framework's templates, then ties each scene name to the function that builds it; a
 * scene is known to the runtime by exactly this string.
 */
#include "GameScenes.h"
#include "FinishGameScene.h"
#include "GameScene.h"
#include "MainScene.h"
#include "ShopScene.h"
#include "engine/core/Runtime.h"
#include "framework/app/FrameworkTemplates.h"

void registerGameScenes() {
    registerFrameworkTemplates();
    Runtime& rt = Runtime::instance();
    rt.registerScene("MainScene", buildMainScene);
    rt.registerScene("GameScene", buildGameScene);
    rt.registerScene("FinishGameScene", buildFinishGameScene);
    rt.registerScene("Shop", buildShopScene);
}
