/*
 * Turns each piece of game state into a preferences key and reads or writes it at once. Points and
 * best scores depend on the stored game mode and the current language, so changing either one
 * switches to other entries without erasing the old ones.
 */
#include "GamePref.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"

int32_t GamePref::getGameMode() {
    return Prefs::getInt(GAME_MODE, 0);
}

void GamePref::saveGameMode(int32_t gamemode) {
    Prefs::setInt(GAME_MODE, gamemode);
}

std::string GamePref::pointsKey() {
    return POINTS_TEMA_GAME + std::to_string(getGameMode()) + Idioma::getIdioma();
}

std::string GamePref::bestScoreKey(int32_t game) {
    // 32-bit arithmetic that wraps, as the stored keys were always built, without
    // signed overflow.
    int32_t doubled = static_cast<int32_t>(static_cast<uint32_t>(game) * 2u);
    return std::to_string(doubled) + Idioma::getIdioma();
}

int32_t GamePref::getPoints() {
    return Prefs::getInt(pointsKey(), 0);
}

void GamePref::savePoints(int32_t points) {
    Prefs::setInt(pointsKey(), points);
}

int32_t GamePref::getNivell() {
    // The fallback 0 differs from the 1 a new game stores, so it marks a language with no level
    // saved yet.
    return Prefs::getInt(NIVELL_GAME + Idioma::getIdioma(), 0);
}

void GamePref::saveNivell(int32_t nivell) {
    Prefs::setInt(NIVELL_GAME + Idioma::getIdioma(), nivell);
}

int32_t GamePref::getBestScore() {
    return getBestScore(getGameMode());
}

// Reads another theme's best without touching the stored mode.
int32_t GamePref::getBestScore(int32_t game) {
    return Prefs::getInt(bestScoreKey(game), 0);
}

void GamePref::saveBestScore(int32_t score) {
    std::string key = bestScoreKey(getGameMode());
    // A missing entry counts as 0, so a score of 0 or less is not written, and an equal score
    // leaves the entry alone.
    if (Prefs::getInt(key, 0) < score) Prefs::setInt(key, score);
}

std::vector<uint8_t> GamePref::getProgress() {
    return {uint8_t('#')};
}

void GamePref::saveProgress(const std::vector<uint8_t>& progress) {
    Logs::info(std::string(progress.begin(), progress.end()));
}
