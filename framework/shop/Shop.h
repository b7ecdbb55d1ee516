#pragma once
#include "ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <map>
#include <string>

class SceneObject;

// The shop screen's controller: before the first frame it builds one item from the
// item template per action, inside the layout container. Its one item is the rewarded
// video, which pays through RewardedAdsButton.
class Shop : public Component {
  public:
    static inline const std::string REWARD_VIDEO = "reward_video";

    Ref<SceneObject> grid;
    std::string buttonPref;
    std::map<std::string, ShopItem> shopActions{{REWARD_VIDEO, {}}};

    // Where the shop's back goes: the scene the player opened it from.
    static inline std::string returnScene = "MainScene";

    // The item's click handler: only logs; the video starts from its own handler.
    void buttonClickBuyItem(const std::string& action);

    // True once, for the scene the shop's exit has just opened (the results screen reads
    // it: coming back from the shop is not a second end of the game).
    static bool isReturnTo(const std::string& scene);

    void onStart() override;
    void onDisable() override;

    static void resetForTests() {
        returnScene = "MainScene";
        leftTo_.clear();
    }

  private:
    static inline std::string leftTo_;
};
