#include "PlayGamesPanel.h"
#include "PlayGames.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/i18n/TextScript.h"
#include "framework/ui/Style.h"

namespace {
// The panel's buttons sit closer together than the cards of a scene.
constexpr float PANEL_GAP = 8;

// `label` is the English text until the translation tag `tag` takes over.
SceneObject* cardButton(SceneObject* parent, const char* name, float x, float y, float w,
                        const std::string& label, const std::string& tag) {
    SceneObject* o = parent->createChild(name);
    o->setRect(x, y, w, PlayGamesPanel::HEIGHT);
    auto* img = o->addComponent<Image>();
    img->color = Style::CARD;
    img->cornerRadius = Style::CARD_RADIUS;
    o->addComponent<Button>();
    SceneObject* t = o->createChild("Text");
    t->setRect(12, 0, w - 24, PlayGamesPanel::HEIGHT);
    auto* text = t->addComponent<Text>();
    text->text = label;
    text->fontSize = Style::FONT_LABEL;
    text->color = Style::LABEL_DARK;
    t->addComponent<TextScript>()->tagName = tag;
    return o;
}
} // namespace

void PlayGamesPanel::registerTemplate() {
    Resources::registerTemplate(TEMPLATE, &buildInto);
}

SceneObject* PlayGamesPanel::build(SceneObject* parent) {
    if (!Resources::hasTemplate(TEMPLATE)) registerTemplate();
    return Resources::instantiate(TEMPLATE, parent);
}

void PlayGamesPanel::buildInto(SceneObject& root) {
    root.setRect(0, 0, WIDTH, HEIGHT);
    const float half = (WIDTH - PANEL_GAP * 2) / 2;

    SceneObject* panel = root.createChild("PanelIsSignIn");
    panel->setRect(0, 0, WIDTH, HEIGHT);
    cardButton(panel, "ButtonLeaderBoard", 0, 0, half, "Leaderboard", "leaderboard");
    cardButton(panel, "ButtonArchievements", WIDTH - half, 0, half, "Achievements", "achievements");
    panel->setActive(false);

    SceneObject* signIn = cardButton(&root, "ButtonSignIn", 0, 0, WIDTH, "Sign in", "sign_in");
    SceneObject* save = cardButton(&root, "ButtonUiSave", 0, HEIGHT + PANEL_GAP * 2, WIDTH,
                                   "Saved games", "saved_games");
    save->setActive(false);

    auto* pg = root.addComponent<PlayGames>();
    pg->panelIsSignIn = panel;
    pg->buttonSignIn = signIn;
    pg->buttonUiSave = save;
}
