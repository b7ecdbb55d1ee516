#include "FinishGameScene.h"
#include "DailyButtons.h"
#include "ReviewButtons.h"
#include "ShopButtons.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/coins/CoinEffect.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/scenes/BackButton.h"
#include "framework/ui/Appear.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "game/results/CanvasFinish.h"
#include "game/results/FinishPointsTemes.h"
#include "game/results/StarControler.h"
#include <functional>

// Layout, top to bottom in the 540 x 960 canvas: top bar (back, coin counter), the
// theme-coloured score card, the white result card (stars, verdict, coin packet), the
// best scores of the seven themes, then the buttons. Cards slide in when shown.
namespace {

constexpr float CARD_X = Style::MARGIN;
constexpr float CARD_W = 540 - 2 * Style::MARGIN; // 492
constexpr float TOP_Y = Style::MARGIN;
constexpr float HERO_Y = 104, HERO_H = 196;
constexpr float RESULT_Y = HERO_Y + HERO_H + Style::GAP, RESULT_H = 236;
constexpr float THEMES_Y = RESULT_Y + RESULT_H + Style::GAP, THEMES_H = 200;
constexpr float ACTIONS_Y = THEMES_Y + THEMES_H + Style::GAP;
constexpr float NEXT_Y = ACTIONS_Y + Style::TOUCH_HEIGHT + Style::GAP, NEXT_H = 72;
static_assert(NEXT_Y + NEXT_H + Style::MARGIN <= 960, "the results screen must fit the canvas");

SceneObject* node(SceneObject* parent, const std::string& name, float x, float y, float w,
                  float h) {
    return UiKit::node(parent, name, {x, y, w, h});
}

Image* card(SceneObject* o, Color c, float radius = Style::CARD_RADIUS) {
    return UiKit::cardOn(o, c, radius);
}

Image* picture(SceneObject* parent, const std::string& name, RectF r, const std::string& sprite) {
    return UiKit::image(parent, name, r, sprite);
}

Text* text(SceneObject* parent, const std::string& name, RectF r, int size, Color c,
           bool bold = false, Text::Align a = Text::Align::Center) {
    return UiKit::text(parent, name, r, "", size, c, a, bold);
}

// A card that slides in from `from` to its place (a holder at the final rect), after the
// cards above it.
SceneObject* slidingCard(SceneObject* parent, const std::string& name, float y, float h, Vec2 from,
                         int order) {
    SceneObject* holder = node(parent, name + "Holder", CARD_X, y, CARD_W, h);
    SceneObject* c = node(holder, name, 0, 0, CARD_W, h);
    auto* appear = c->addComponent<Appear>();
    appear->distance = from;
    appear->delay = 0.1f * float(order);
    appear->smoothTime = 0.3f;
    return c;
}

// A pill button with a translated caption.
SceneObject* captionButton(SceneObject* parent, const std::string& name, const char* tag, float x,
                           float y, float w, float h, Color bg, int fontSize,
                           const std::function<void()>& onClick) {
    Button* b =
        UiKit::tagButton(parent, name, {x, y, w, h}, bg, h / 2, tag, fontSize, Style::LABEL_DARK);
    b->addListener(onClick);
    return b->sceneObject();
}

} // namespace

void buildFinishGameScene(Runtime& rt) {
    CoinEffect::registerTemplate();
    SceneObject* canvas = UiKit::screen(rt, "Canvas");

    // The controller first: its fields are filled below, before anything wakes.
    auto* finish = canvas->addComponent<CanvasFinish>();
    Ref<CanvasFinish> finishRef(finish);
    finish->setThemeLooks();

    // Top bar: back and the coin counter the coins fly to.
    SceneObject* top = node(canvas, "TopBar", 0, TOP_Y, 540, Style::TOUCH_HEIGHT);
    SceneObject* back =
        node(top, "ButtonBack", Style::MARGIN, 0, Style::TOUCH_HEIGHT, Style::TOUCH_HEIGHT);
    card(back, Style::GLASS_BUTTON, Style::TOUCH_HEIGHT / 2);
    auto* backButton = back->addComponent<Button>();
    picture(back, "Icon", {14, 14, 36, 36}, "back");
    auto* backKey = canvas->addComponent<BackButton>();
    backKey->scene = "MainScene";
    backKey->ButtonBack = backButton;

    CoinsHelper* counter = UiKit::coinCounter(
        top, "CoinCounter", {540 - Style::MARGIN - 176, 0, 176, Style::TOUCH_HEIGHT}, Style::CARD,
        Style::LABEL_DARK, Style::FONT_ANSWER);
    finish->coinsUpMeter = counter->sceneObject()->findChild("Coin");

    // Score card in the theme's colour.
    SceneObject* hero = slidingCard(canvas, "Hero", HERO_Y, HERO_H, {-540, 0}, 0);
    finish->colorImageTema = card(hero, Style::themeColor(7));
    SceneObject* badge = node(hero, "ThemeBadge", 20, 20, 96, 96);
    card(badge, Style::CARD, 48);
    finish->imageTema = picture(badge, "ImageTema", {12, 12, 72, 72}, "theme_all");
    UiKit::label(hero, "LabelScore", {124, 20, 244, 28}, "your_score", Style::FONT_LABEL,
                 Style::LABEL_LIGHT);
    finish->textActual = text(hero, "TextActual", {124, 48, 244, 72}, 56, Style::LABEL_LIGHT, true);
    finish->textBest =
        text(hero, "TextBest", {24, 136, CARD_W - 48, 40}, Style::FONT_LABEL, Style::LABEL_LIGHT);
    Image* cupImage = picture(hero, "Cup", {CARD_W - 20 - 96, 12, 96, 88}, "cup");
    finish->imageCopa = cupImage;
    SceneObject* cup = cupImage->sceneObject();
    UiKit::label(cup, "NewRecord", {-20, 88, 136, 28}, "new_record", Style::FONT_SMALL,
                 Style::LABEL_LIGHT, Text::Align::Center, true);
    cup->setActive(false);

    // Result card: stars, verdict, coin packet.
    SceneObject* result = slidingCard(canvas, "Result", RESULT_Y, RESULT_H, {540, 0}, 1);
    card(result, Style::CARD);
    SceneObject* stars = node(result, "Stars", 0, 16, CARD_W, 80);
    auto* starControler = stars->addComponent<StarControler>();
    for (int i = 0; i < 3; ++i) {
        SceneObject* slot =
            node(stars, "Star" + std::to_string(i + 1), CARD_W / 2 - 136 + 96 * i, 0, 80, 80);
        // The empty star is drawn white for dark backgrounds; on the white card it
        // takes the label grey.
        UiKit::imageOn(slot, "star_empty", Style::ANSWER_REMOVED);
        Image* fill = picture(slot, "Fill", {0, 0, 80, 80}, "star");
        fill->type = Image::Type::Filled;
        fill->setFillAmount(0);
        (i == 0   ? starControler->star1
         : i == 1 ? starControler->star2
                  : starControler->star3) = fill;
    }
    finish->textCompleto = text(result, "TextCompleto", {24, 104, CARD_W - 48, 56},
                                Style::FONT_ANSWER, Style::LABEL_DARK);

    SceneObject* packet = node(result, "Packet", CARD_W / 2 - 118, 168, 236, 56);
    picture(packet, "PacketImage", {0, 0, 56, 56}, "coin_packet");
    // Right-aligned so the count sits next to the word whatever its width.
    auto* packetLabel = text(packet, "TextCoinDown", {60, 0, 72, 56}, Style::FONT_QUESTION,
                             Style::LABEL_DARK, true, Text::Align::Right);
    UiKit::label(packet, "LabelCoins", {140, 0, 96, 56}, "coins", Style::FONT_LABEL,
                 Style::LABEL_DARK, Text::Align::Left);
    // The coins leave from the packet picture; a sibling drawn after it, so they fly on top.
    SceneObject* spawn = node(result, "CoinsSpawn", CARD_W / 2 - 118 + 8, 176, 40, 40);
    finish->paquetCoin = packet;
    finish->textCoins = packetLabel;
    finish->textCoinDown = packetLabel;
    finish->coinsNewCoins = spawn;
    finish->coinEffectPref = CoinEffect::TEMPLATE;

    // Best score of every theme: four tiles, then three centred.
    SceneObject* themes = slidingCard(canvas, "Themes", THEMES_Y, THEMES_H, {0, 420}, 2);
    card(themes, Style::CARD);
    UiKit::label(themes, "Title", {16, 8, CARD_W - 32, 32}, "best_score", Style::FONT_LABEL,
                 Style::LABEL_DARK, Text::Align::Center, true);
    constexpr float TILE_W = (CARD_W - 32 - 3 * 12) / 4, TILE_H = 64;
    for (int tema = 1; tema <= 7; ++tema) {
        int row = tema <= 4 ? 0 : 1;
        int col = row == 0 ? tema - 1 : tema - 5;
        float rowX = row == 0 ? 16 : 16 + (CARD_W - 32 - (3 * TILE_W + 2 * 12)) / 2;
        SceneObject* tile = node(themes, "Tile" + std::to_string(tema), rowX + col * (TILE_W + 12),
                                 48 + row * (TILE_H + 12), TILE_W, TILE_H);
        auto* tiles = tile->addComponent<FinishPointsTemes>();
        tiles->canvasFinish = finishRef;
        tiles->tema = tema;
        tiles->imageFons = card(tile, Style::themeColor(tema), 14);
        tiles->imageFons->raycastTarget = false;
        tiles->imageTema =
            picture(tile, "Icon", {6, 14, 36, 36}, std::string("theme_") + Style::themeKey(tema));
        tiles->t = text(tile, "Score", {44, 0, TILE_W - 48, TILE_H}, Style::FONT_LABEL,
                        Style::LABEL_LIGHT, true);
    }

    // Buttons: three secondary actions, then next as the main one.
    constexpr float ACTION_W = (CARD_W - 2 * 12) / 3;
    const char* tags[] = {"leaderboard", "achievements", "share"};
    const char* names[] = {"ButtonLeaderBoard", "ButtonAchievements", "ButtonShare"};
    std::function<void()> actions[] = {
        [finishRef] {
            if (auto* f = finishRef.get()) f->openLeaderBoard();
        },
        [finishRef] {
            if (auto* f = finishRef.get()) f->openAchivements();
        },
        [finishRef] {
            if (auto* f = finishRef.get()) f->sharePoints();
        },
    };
    SceneObject* actionsRow =
        node(canvas, "Actions", CARD_X, ACTIONS_Y, CARD_W, Style::TOUCH_HEIGHT);
    for (int i = 0; i < 3; ++i)
        captionButton(actionsRow, names[i], tags[i], i * (ACTION_W + 12), 0, ACTION_W,
                      Style::TOUCH_HEIGHT, Style::CARD, Style::FONT_LABEL, actions[i]);
    SceneObject* next = captionButton(canvas, "ButtonNext", "next", CARD_X, NEXT_Y, CARD_W, NEXT_H,
                                      Style::GOLD, Style::FONT_ANSWER, [finishRef] {
                                          if (auto* f = finishRef.get()) f->buttonClickSiguiente();
                                      });
    // Enter goes on: the keyboard focus starts on the next game.
    next->getComponent<Button>()->focusFirst = true;
    buildFinishSceneShop(canvas, finish);
    buildFinishSceneReview(rt, canvas);
    buildFinishSceneDaily(canvas, finish);
}
