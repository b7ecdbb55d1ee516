/*
 * Connects the framework's callbacks to GamePref's static functions, so the hooks themselves hold
 * no state.
 */
#include "game/state/GameHooks.h"
#include "framework/games_services/PlayGames.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "game/state/GamePref.h"

void installGameHooks() {
    SceneManagerZelvo::setNewGameStep([](int theme) {
        // The theme goes first because savePoints builds its key from the stored mode; otherwise
        // the previous theme's points would be zeroed.
        GamePref::saveGameMode(theme);
        GamePref::savePoints(0);
        GamePref::saveNivell(1);
    });
    PlayGames::setGameState(
        {&GamePref::getGameMode, &GamePref::getProgress, &GamePref::saveProgress});
}
