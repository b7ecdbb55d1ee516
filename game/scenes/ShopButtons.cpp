#include "ShopButtons.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/coins/DailyCoinsManager.h"
#include "framework/log/Logs.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "framework/shop/ButtonPressEventTrigger.h"
#include "framework/shop/Shop.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "game/results/CanvasFinish.h"

void buildMainSceneShop(Runtime&, SceneObject* canvas, SceneObject* topBar) {
    Button* shop = UiKit::iconButton(topBar, "ButtonShop", {188, 24, 56, 56}, "shop");
    shop->sceneObject()->addComponent<ButtonPressEventTrigger>();

    DailyCoinsManager::registerTemplate();
    auto* daily =
        UiKit::node(canvas, "DailyCoins", {0, 0, 0, 0})->addComponent<DailyCoinsManager>();
    daily->coinsUpMeter = topBar->findChild("CoinCounter/Coin");
    if (!daily->coinsUpMeter)
        Logs::error("MainScene: no CoinCounter/Coin on the top bar for the daily gift's coins");
}

void buildFinishSceneShop(SceneObject* canvas, CanvasFinish* finish) {
    SceneObject* top = canvas->findChild("TopBar");
    if (!top) return;
    // Round, like back, just left of the counter: the bar is empty between them. The
    // button is the picture itself, so the terminal names it by the picture's word.
    const RectF r{540 - Style::MARGIN - 176 - Style::GAP - Style::TOUCH_HEIGHT, 0,
                  Style::TOUCH_HEIGHT, Style::TOUCH_HEIGHT};
    UiKit::card(top, "ShopCircle", r, Style::GLASS_BUTTON, Style::TOUCH_HEIGHT / 2)->raycastTarget =
        false;
    Button* shop = UiKit::iconButton(top, "ButtonShop", r, "shop");
    shop->sceneObject()->addComponent<ButtonPressEventTrigger>();

    // Back from the shop the screen is shown again: the game's coins were paid already.
    if (finish && Shop::isReturnTo(SceneManagerZelvo::FinishGameScene)) {
        finish->coinsToUp = 0;
        if (SceneObject* packet = finish->paquetCoin.get()) packet->setActive(false);
    }
}
