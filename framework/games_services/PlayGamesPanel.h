#pragma once

class SceneObject;

// The sign-in panel of the main screen with its PlayGames component: a sign-in button
// shown while signed out, and while signed in a panel with the leaderboard and
// achievement buttons; below them the cloud-save button, hidden while the cloud save
// is switched off.
//
//   PlayGamesPanel                  492 x 64, PlayGames
//     PanelIsSignIn                 (inactive until signed in)
//       ButtonLeaderBoard
//       ButtonArchievements
//     ButtonSignIn
//     ButtonUiSave                  (inactive), at y 80
class PlayGamesPanel {
  public:
    static constexpr const char* TEMPLATE = "PlayGamesPanel";
    static constexpr float WIDTH = 492;
    static constexpr float HEIGHT = 64;

    // Builds the panel under parent at its top-left corner (set its position after) and
    // returns the panel's root. Works while a scene is being built and in a live scene.
    static SceneObject* build(SceneObject* parent);
    // Registers the "PlayGamesPanel" template (build() does it when needed).
    static void registerTemplate();

  private:
    static void buildInto(SceneObject& root);
};
