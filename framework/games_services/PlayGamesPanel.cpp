/*
 * Builds the sign-in panel in code and offers it as a template. build() registers the template on
 * first need and instantiates it under the parent, which runs buildInto() on the new root.
 * buildInto() lays the widgets out in their signed-out state, then hands them to a PlayGames
 * component on the root.
 */
#include "PlayGamesPanel.h"
#include "PlayGames.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

namespace {

// `label` is the English text until the translation tag `tag` takes over.
SceneObject* cardButton(SceneObject* parent, const char* name, float x, float y, float w,
                        const std::string& label, const std::string& tag) {
    Button* b = UiKit::tagButton(parent, name, {x, y, w, PlayGamesPanel::HEIGHT}, Style::CARD,
                                 Style::CARD_RADIUS, tag, Style::FONT_LABEL, Style::LABEL_DARK);
    Text* t = UiKit::caption(b);
    t->text = label;
    t->bold = false;
    return b->sceneObject();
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
    // Two buttons and one gap fill the width: with a gap of 16 each is (492 - 16) / 2 = 238 wide,
    // and the right one starts at 492 - 238 = 254.
    const float half = (WIDTH - Style::GAP) / 2;

    SceneObject* panel = root.createChild("PanelIsSignIn");
    panel->setRect(0, 0, WIDTH, HEIGHT);
    cardButton(panel, "ButtonLeaderBoard", 0, 0, half, "Leaderboard", "leaderboard");
    cardButton(panel, "ButtonArchievements", WIDTH - half, 0, half, "Achievements", "achievements");
    panel->setActive(false);

    SceneObject* signIn = cardButton(&root, "ButtonSignIn", 0, 0, WIDTH, "Sign in", "sign_in");
    // Sits below the root's own rectangle, so the panel's size does not include it.
    SceneObject* save = cardButton(&root, "ButtonUiSave", 0, HEIGHT + Style::GAP, WIDTH,
                                   "Saved games", "saved_games");
    save->setActive(false);

    auto* pg = root.addComponent<PlayGames>();
    pg->panelIsSignIn = panel;
    pg->buttonSignIn = signIn;
    pg->buttonUiSave = save;
}
