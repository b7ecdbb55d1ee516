#pragma once
#include "engine/core/Ref.h"

class buttonShop;

// What the shop keeps of one of its items.
struct ShopItem {
    Ref<buttonShop> button;
};
