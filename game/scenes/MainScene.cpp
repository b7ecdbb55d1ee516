#include "MainScene.h"
#include "DailyButtons.h"
#include "LanguageSlots.h"
#include "MainSceneAds.h"
#include "MainSceneDialogs.h"
#include "MainSceneSettings.h"
#include "ShopButtons.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/app/App.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/config/GameConfig.h"
#include "framework/games_services/PlayGamesPanel.h"
#include "framework/i18n/Idioma.h"
#include "framework/scenes/BackButton.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "framework/sound/ComponentSo.h"
#include "framework/ui/Appear.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

namespace {
// The tiles slide in one after the other, each from its own side, so no tile passes
// over another on its way.
void slideIn(SceneObject* tile, Vec2 from, int order) {
    auto* appear = tile->addComponent<Appear>();
    appear->distance = from;
    appear->delay = 0.06f * float(order);
    appear->smoothTime = 0.3f;
}

void themeButton(SceneObject* parent, int theme, RectF r, const std::string& tag) {
    Button* b = UiKit::button(parent, std::string("ButtonTheme") + Style::themeKey(theme), r,
                              Style::themeColor(theme), Style::CARD_RADIUS);
    SceneObject* o = b->sceneObject();
    float pic = r.h - 56;
    UiKit::image(o, "Picture", {(r.w - pic) / 2, 10, pic, pic},
                 std::string("theme_") + Style::themeKey(theme));
    // The label sits under the picture; the default centred label is not used.
    o->findChild("Text")->setActive(false);
    UiKit::label(o, "Label", {8, r.h - 44, r.w - 16, 40}, tag, Style::FONT_LABEL,
                 Style::themeLabel(theme), Text::Align::Center, true);
    b->addListener([theme] { SceneManagerZelvo::goToScene(theme); });
    b->focusFirst = theme == 1; // the keyboard starts on the first theme
    slideIn(o, {theme % 2 == 1 ? -540.f : 540.f, 0}, theme - 1);
}
} // namespace

void buildMainScene(Runtime& rt) {
    MainSceneAds::build(rt);

    SceneObject* canvas = UiKit::screen(rt, "Canvas");
    // Start-up first: it stores the language and grants the first coins. The debug log
    // shows the right answers, so it is on only when the player asked for it.
    canvas->addComponent<App>()->isDebugZelvo = GameConfig::isDebug();
    canvas->addComponent<Idioma>();
    auto* back = canvas->addComponent<BackButton>();
    back->isQuitOnBack = true;

    // Top bar: coins on the left, then the shop, the language flag, speech and sound;
    // the overflow menu on the right.
    SceneObject* top = UiKit::node(canvas, "TopBar", {0, 0, 540, 96});
    UiKit::coinCounter(top, "CoinCounter", {24, 24, 150, 56}, Style::GLASS, Style::LABEL_LIGHT,
                       Style::FONT_LABEL);
    Button* sound = UiKit::iconButton(top, "ButtonSound", {392, 24, 56, 56}, "sound_on");
    auto* so = sound->sceneObject()->addComponent<ComponentSo>();
    so->soOn = Resources::sprite("sound_on");
    so->soOff = Resources::sprite("sound_off");
    buildLanguageSlots(rt, canvas, top);
    buildMainSceneShop(rt, canvas, top);

    UiKit::text(canvas, "Title", {24, 112, 492, 64}, "Marlune Quiz", 44, Style::LABEL_LIGHT,
                Text::Align::Center, true);
    UiKit::label(canvas, "Subtitle", {24, 176, 492, 36}, "choose_theme", Style::FONT_LABEL,
                 Style::LABEL_MUTED);

    // The bottom edge stays free for the banner (Style::BANNER_HEIGHT).
    SceneObject* grid = UiKit::node(canvas, "Themes", {24, 224, 492, 440});
    const char* tags[] = {"theme_science",       "theme_arts",      "theme_history",
                          "theme_entertainment", "theme_geography", "theme_sports"};
    for (int i = 0; i < 6; ++i) {
        float x = float(i % 2) * (234 + 24), y = float(i / 2) * (136 + 16);
        themeButton(grid, i + 1, {x, y, 234, 136}, tags[i]);
    }
    themeButton(canvas, 7, {24, 680, 492, 96}, "theme_all");
    buildMainSceneDaily(canvas);
    PlayGamesPanel::build(canvas)->position = {24, 792};
    static_assert(792 + 64 + Style::GAP <= 960 - Style::BANNER_HEIGHT,
                  "the banner must not cover the sign-in panel");

    // Overflow menu, about box, notices and rate prompt.
    buildMainSceneDialogs(rt, top);
    // Settings: the gear and its dialog.
    buildMainSceneSettings(rt, canvas);
}
