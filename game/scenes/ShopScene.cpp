/*
 * Lays out the shop screen on a canvas 540 wide and 960 high, with constants that stack the two
 * cards under the title. The item row is not placed here directly: buildItem is registered as a
 * template, and the Shop component receives the template's name and the grid that the rows go
 * into. buildItem leaves the row's texts empty and stores pointers to its widgets in the row's
 * buttonShop component. The price card, by contrast, is filled at once through spendRow.
 */
#include "ShopScene.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/scenes/BackButton.h"
#include "framework/shop/Shop.h"
#include "framework/shop/buttonShop.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "game/play/CanvasGame.h"

namespace {
// Registration and Shop::buttonPref both use this one name, so the two cannot drift apart.
constexpr const char* ITEM_TEMPLATE = "ButtonShop";
constexpr float CARD_X = Style::MARGIN;
constexpr float CARD_W = 540 - 2 * Style::MARGIN; // 492
// 492 minus two margins of 24 gives rows 444 wide.
constexpr float ITEM_W = CARD_W - 2 * Style::MARGIN, ITEM_H = 212;
// The card is one row plus a margin above and below: 212 + 48 = 260. A second row would add at
// least 212 and fail the height check below.
constexpr float ITEMS_Y = 348, ITEMS_H = ITEM_H + 2 * Style::MARGIN;
// The second card starts one gap under the first, at 348 + 260 + GAP = 608 + GAP, so changing
// ITEM_H moves it too.
constexpr float SPEND_Y = ITEMS_Y + ITEMS_H + Style::GAP, SPEND_H = 224;
// The sum is 608 + GAP + 224 + 24 = 856 + GAP, which leaves GAP at most 104 before the build
// stops.
static_assert(SPEND_Y + SPEND_H + Style::MARGIN <= 960, "the shop must fit the canvas");

// One item: the whole row is its button; the gold pill shows whether it can be pressed
// (it greys while no video is ready).
void buildItem(SceneObject& root) {
    // The size matches the grid's width and height, and the offsets below are worked out from the
    // same two constants.
    root.setRect(0, 0, ITEM_W, ITEM_H);
    UiKit::cardOn(&root, Style::ROW, Style::ROW_RADIUS);
    auto* item = root.addComponent<buttonShop>();

    // The badge ends at x 120 and the texts start at 136, keeping the 16 spacing used at the row's
    // edges. The picture inside is inset by 12 on each side: 12 + 80 + 12 = 104.
    SceneObject* badge = UiKit::node(&root, "Badge", {16, 16, 104, 104});
    UiKit::cardOn(badge, Style::ANSWER_INCORRECT, 24)->raycastTarget = false;
    item->image = UiKit::image(badge, "Image", {12, 12, 80, 80}, "coin_packet");
    item->spriteRewardVideo = Resources::sprite("play_video");

    // Starting at 136 with a width of 444 - 152 = 292, the title ends at 428, 16 short of the
    // row's edge.
    item->textTitle = UiKit::text(&root, "TextTitle", {136, 16, ITEM_W - 152, 64}, "",
                                  Style::FONT_ANSWER, Style::LABEL_DARK, Text::Align::Left, true);
    item->imageCoin = UiKit::image(&root, "ImageCoin", {136, 84, 32, 32}, "coin");
    item->textCoins = UiKit::text(&root, "TextCoins", {176, 80, 120, 40}, "", Style::FONT_ANSWER,
                                  Style::LABEL_DARK, Text::Align::Left, true);
    // Right-aligned in a box from 300 to 428, so a long price grows towards the coin amount, whose
    // box ends at 296.
    item->textPrice = UiKit::text(&root, "TextPrice", {ITEM_W - 16 - 128, 80, 128, 40}, "",
                                  Style::FONT_LABEL, Style::LABEL_DETAIL, Text::Align::Right);

    // Placed from the bottom edge: y is 212 - 16 - 60 = 136, just under the 120 where the coin
    // line ends. A radius of 30 is half the height, which makes the ends round.
    Image* pill =
        UiKit::card(&root, "Pill", {16, ITEM_H - 16 - 60, ITEM_W - 32, 60}, Style::GOLD, 30);
    // The pill opts out of hit testing, leaving presses to the row that carries the Button.
    pill->raycastTarget = false;
    UiKit::label(pill->sceneObject(), "Text", {24, 0, ITEM_W - 32 - 48, 60}, "watch_video",
                 Style::FONT_LABEL, Style::LABEL_DARK, Text::Align::Center, true);

    auto* b = root.addComponent<Button>();
    // The Button sits on the row but shows its state on the pill, so the rest of the row keeps its
    // colours.
    b->targetGraphic = pill;
    item->b = b;
}

// A line of the "what coins buy" card: the help's picture, its name and its price.
void spendRow(SceneObject* parent, const std::string& name, float y, const std::string& icon,
              const std::string& tag, int price) {
    // The row is 492 - 32 = 460 wide, and the columns below are measured from that width.
    SceneObject* row =
        UiKit::card(parent, name, {16, y, CARD_W - 32, 64}, Style::ROW, Style::ROW_RADIUS)
            ->sceneObject();
    UiKit::image(row, "Icon", {14, 10, 44, 44}, icon, Style::BACKGROUND_BOTTOM);
    // The name gets 460 - 72 - 120 = 268 and ends at 340, clear of the coin at 348. A longer
    // translation has only this width.
    UiKit::label(row, "Name", {72, 0, CARD_W - 32 - 72 - 120, 64}, tag, Style::FONT_LABEL,
                 Style::LABEL_DARK, Text::Align::Left, true);
    UiKit::image(row, "Coin", {CARD_W - 32 - 112, 16, 32, 32}, "coin");
    // The price box runs from 388 to 444, after the coin's right edge at 380.
    UiKit::text(row, "Price", {CARD_W - 32 - 72, 0, 56, 64}, std::to_string(price),
                Style::FONT_ANSWER, Style::LABEL_DARK, Text::Align::Left, true);
}
} // namespace

void buildShopScene(Runtime& rt) {
    // Templates outlive a single build of the scene, so a later visit finds the name taken and
    // skips registering it again.
    if (!Resources::hasTemplate(ITEM_TEMPLATE))
        Resources::registerTemplate(ITEM_TEMPLATE, buildItem);
    SceneObject* canvas = UiKit::screen(rt, "Canvas");
    auto* shop = canvas->addComponent<Shop>();
    shop->buttonPref = ITEM_TEMPLATE;

    // Top bar: back, the same way as on the results screen, and the coin counter.
    SceneObject* top = UiKit::node(canvas, "TopBar", {0, Style::MARGIN, 540, Style::TOUCH_HEIGHT});
    SceneObject* back = UiKit::node(top, "ButtonBack",
                                    {Style::MARGIN, 0, Style::TOUCH_HEIGHT, Style::TOUCH_HEIGHT});
    UiKit::cardOn(back, Style::GLASS_BUTTON, Style::TOUCH_HEIGHT / 2);
    auto* backButton = back->addComponent<Button>();
    UiKit::image(back, "Icon", {14, 14, 36, 36}, "back");
    auto* backKey = canvas->addComponent<BackButton>();
    // The destination is read while the scene is built, so Shop::returnScene has to be set before
    // the shop is opened.
    backKey->scene = Shop::returnScene;
    // The back component sits on the canvas and is given the on-screen button, so both belong to
    // one way out.
    backKey->ButtonBack = backButton;
    UiKit::coinCounter(top, "CoinCounter", {540 - Style::MARGIN - 176, 0, 176, Style::TOUCH_HEIGHT},
                       Style::CARD, Style::LABEL_DARK, Style::FONT_ANSWER);

    UiKit::image(canvas, "ShopIcon", {(540 - 96) / 2.f, 112, 96, 96}, "shop");
    UiKit::label(canvas, "Title", {CARD_X, 212, CARD_W, 60}, "shop", 44, Style::LABEL_LIGHT,
                 Text::Align::Center, true);
    UiKit::label(canvas, "Subtitle", {CARD_X, 272, CARD_W, 60}, "shop_subtitle", Style::FONT_LABEL,
                 Style::LABEL_MUTED);

    // The items, built by the shop before the first frame.
    SceneObject* items =
        UiKit::card(canvas, "Items", {CARD_X, ITEMS_Y, CARD_W, ITEMS_H}, Style::CARD)
            ->sceneObject();
    // The grid is the card's inside after its margins, exactly one row high; the layout's spacing
    // matters only between rows.
    SceneObject* grid = UiKit::node(items, "Grid", {Style::MARGIN, Style::MARGIN, ITEM_W, ITEM_H});
    auto* layout = grid->addComponent<VerticalLayout>();
    layout->spacing = Style::GAP;
    shop->grid = grid;

    // What the coins are for: the two helps of the game and their price.
    const int price = CanvasGame().priceAjuda;
    SceneObject* spend =
        UiKit::card(canvas, "Spend", {CARD_X, SPEND_Y, CARD_W, SPEND_H}, Style::CARD)
            ->sceneObject();
    UiKit::label(spend, "Title", {16, 12, CARD_W - 32, 40}, "shop_spend", Style::FONT_LABEL,
                 Style::LABEL_DARK, Text::Align::Center, true);
    // Rows 64 high at y 60 and 140 leave 16 between them, and the last ends at 204 inside the
    // card's 224.
    spendRow(spend, "RowFifty", 60, "help_5050", "fifty_fifty", price);
    spendRow(spend, "RowNewQuestion", 140, "help_new", "new_question", price);
}
