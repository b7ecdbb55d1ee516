#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game state that survives scenes and restarts: theme (the game mode), points,
// level and best scores, each kept per interface language. Nothing is cached: every
// call reads or writes the preferences store, so each scene sees what the last wrote.
class GamePref {
  public:
    static constexpr int32_t TEMA_1_CIENCIA = 1;
    static constexpr int32_t TEMA_2_ARTE_LITERATURA = 2;
    static constexpr int32_t TEMA_3_HISTORIA = 3;
    static constexpr int32_t TEMA_4_ENTRETENIMIENTO = 4;
    static constexpr int32_t TEMA_5_GEOGRAFIA = 5;
    static constexpr int32_t TEMA_6_ESPORTS = 6;
    static constexpr int32_t TEMA_ALL = 7;

    static inline const std::string GAME_MODE = "game_mode";
    static inline const std::string POINTS_TEMA_GAME = "POINTS_TEMA_GAME";
    static inline const std::string NIVELL_GAME = "NIVELL_GAME";

    // 0 until a theme is chosen.
    static int32_t getGameMode();
    static void saveGameMode(int32_t gamemode);
    static int32_t getPoints();
    static void savePoints(int32_t points);
    // 1 for the first question of a game; not kept per theme.
    static int32_t getNivell();
    static void saveNivell(int32_t nivell);
    static int32_t getBestScore();
    static int32_t getBestScore(int32_t game);
    // Keeps `score` only when it beats the stored best.
    static void saveBestScore(int32_t score);

    // What the cloud save writes: the single byte '#'.
    static std::vector<uint8_t> getProgress();
    // What the cloud save read back; it is only logged.
    static void saveProgress(const std::vector<uint8_t>& progress);

    // "POINTS_TEMA_GAME3es" for history in Spanish.
    static std::string pointsKey();
    // The best score lives under twice the theme number and the language code ("6es",
    // "14en"): the doubling is part of the stored format.
    static std::string bestScoreKey(int32_t game);
};
