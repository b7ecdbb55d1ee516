#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include <memory>
#include <string>

class Button;
class Image;
class Shop;
class Text;

// One item of the shop, on the item template: its button, picture and lines. The shop
// prepares it with setParameters.
class buttonShop : public Component {
  public:
    Ref<Button> b;
    Ref<Text> textPrice;
    Ref<Text> textCoins;
    Ref<Image> image;
    Ref<Image> imageCoin;
    // The item's name line: what the player gets.
    Ref<Text> textTitle;
    std::shared_ptr<Sprite> spriteRewardVideo;
    std::string action;
    Ref<Shop> shop;

    void setParameters(Shop* shop, const std::string& action);
};
