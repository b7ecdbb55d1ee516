#pragma once

// The framework sits below the game's preferences, so the game hands it the steps it
// needs: the new-game step of scene navigation and the game state the games services
// save and restore. Called once at start-up (and by the tests that run the game's
// scenes), before any scene loads.
void installGameHooks();
