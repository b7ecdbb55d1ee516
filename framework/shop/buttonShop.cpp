/*
 * Dresses one item for its action and wires its click to the shop. Widget references may be empty
 * and are then skipped. Only the rewarded video changes the template's look; other actions still
 * get their fields and click handler.
 */
#include "buttonShop.h"
#include "Shop.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/AppParams.h"
#include "framework/i18n/Idioma.h"

void buttonShop::setParameters(Shop* s, const std::string& a) {
    if (a == Shop::REWARD_VIDEO) {
        if (Image* coin = imageCoin.get()) coin->sceneObject()->setActive(false);
        if (Text* t = textCoins.get()) t->text.clear();
        if (Image* img = image.get()) img->sprite = spriteRewardVideo;
        if (Text* t = textPrice.get()) t->text.clear();
        if (Text* t = textTitle.get()) {
            std::string title = Idioma::getText("watch_video_coins");
            const std::string n = std::to_string(AppParams::rewardedCoins);
            // The search resumes behind the inserted number: with 50 coins, "{n} + {n}" becomes
            // "50 + 50".
            for (size_t at = title.find("{n}"); at != std::string::npos;
                 at = title.find("{n}", at + n.size()))
                title.replace(at, 3, n);
            t->text = title;
        }
    }
    action = a;
    shop = s;
    if (Button* button = b.get()) {
        Ref<Shop> owner(s);
        // Each call adds a listener, so a second setParameters() on one item would log every
        // purchase twice.
        button->addListener([owner, a] {
            if (Shop* sh = owner.get()) sh->buttonClickBuyItem(a);
        });
    }
}
