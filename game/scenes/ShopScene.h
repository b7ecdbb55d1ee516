#pragma once
class Runtime;

// "Shop": back and the coin counter on top, the shop's title, a white card with the
// items (the rewarded video) built at run time from the "ButtonShop" template, and a
// card with what coins buy.
void buildShopScene(Runtime& rt);
