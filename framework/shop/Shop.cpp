/*
 * Builds the item widgets and remembers across the scene change where the player was sent.
 * onDisable() copies returnScene into the static leftTo_, which outlives this component, and the
 * next isReturnTo() call uses it up.
 */
#include "Shop.h"
#include "buttonShop.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "framework/ads/RewardedAdsButton.h"
#include "framework/log/Logs.h"

void Shop::onStart() {
    leftTo_.clear();
    SceneObject* parent = grid.get();
    if (!parent) {
        Logs::error("Shop: no grid to put the items in; give the shop its layout container");
        return;
    }
    for (auto& [action, item] : shopActions) {
        SceneObject* o = Resources::instantiate(buttonPref, parent);
        if (!o) continue; // Resources has said which template is missing
        o->scale = parent->scale;
        auto* button = o->getComponent<buttonShop>();
        if (!button) {
            Logs::error("Shop: the item template '" + buttonPref +
                        "' has no buttonShop; give the template that component");
            // The instance already hangs under the grid, so skipping it without destroying it
            // would leave an unwired item on screen.
            Runtime::instance().destroy(o);
            continue;
        }
        button->setParameters(this, action);
        item.button = button;
        // Added after the item's own click handler, so the purchase is logged first.
        if (action == REWARD_VIDEO) o->addComponent<RewardedAdsButton>();
    }
}

void Shop::buttonClickBuyItem(const std::string& action) {
    Logs::info("buy _: " + action + " ");
}

void Shop::onDisable() {
    leftTo_ = returnScene;
}

bool Shop::isReturnTo(const std::string& scene) {
    bool back = !leftTo_.empty() && leftTo_ == scene;
    // Cleared on a mismatch too: after leaving to "MainScene", asking for "GameScene" gives false,
    // and so does asking for "MainScene" next.
    leftTo_.clear();
    return back;
}
