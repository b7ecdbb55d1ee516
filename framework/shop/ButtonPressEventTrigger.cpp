/*
 * Notes the current scene before requesting the shop, while loadedLevelName() still names the
 * scene being left.
 */
#include "ButtonPressEventTrigger.h"
#include "Shop.h"
#include "framework/scenes/SceneManagerZelvo.h"

void ButtonPressEventTrigger::onPointerUp(Vec2) {
    if (SceneName == SceneManagerZelvo::Shop)
        Shop::returnScene = SceneManagerZelvo::loadedLevelName();
    SceneManagerZelvo::openSceneStatic(SceneName);
}
