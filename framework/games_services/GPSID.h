/*
 * Maps a theme number to the identifiers the games service uses. Each lookup keeps a table of
 * pointers to the constants above it, in theme order, and returns a reference, so no string is
 * copied. A theme outside 1 to 7 gives a shared empty string, which callers test before they send
 * a request.
 */
#pragma once
#include <string>

// The games service's identifiers of this game's seven leaderboards and seven
// achievements (issued by the service: 18 letters and digits), and the theme each
// belongs to.
class GPSID {
  public:
    static inline const std::string leaderboard_science__nature = "MQ4kL1q8Zt3Vw9Rn2a";
    static inline const std::string leaderboard_arts__literature = "MQ4kL2h5Yp7Cx1Ds6b";
    static inline const std::string leaderboard_history = "MQ4kL3m2Wr8Fz4Gk9c";
    static inline const std::string leaderboard_entertainment = "MQ4kL4t7Uv1Jb5Hq3d";
    static inline const std::string leaderboard_geography = "MQ4kL5n9Se2Kc6Lm8e";
    static inline const std::string leaderboard_sports__leisure = "MQ4kL6w3Pa4Nd7Xy1f";
    static inline const std::string leaderboard_all_categories = "MQ4kL7b6Qf9Td2Vz5g";

    static inline const std::string achievement_superar_ciencia_y_naturaleza = "MQ4kA1r4Ce8Wh3Bn7h";
    static inline const std::string achievement_superar_arte_y_literatura = "MQ4kA2y1Mg5Ej9Fs2i";
    static inline const std::string achievement_superar_historia = "MQ4kA3k8Dj2Rl6Tu4j";
    static inline const std::string achievement_superar_entretenimiento = "MQ4kA4p5Gn7Sv1Yw9k";
    static inline const std::string achievement_superar_geografa = "MQ4kA5z2Hb3Ux8Kr6m";
    static inline const std::string achievement_superar_deporte_y_ocio = "MQ4kA6c9Lt1Zq4Pe3n";
    static inline const std::string achievement_superar_todas_las_categoras = "MQ4kA7f6Jw5Mo2Ca8p";

    // The theme's leaderboard and achievement (themes 1 to 7); empty for any other value,
    // which has neither.
    static const std::string& leaderboardOfTheme(int theme) {
        // The position in the table is the theme number less one, so the order is part of the
        // meaning: moving an entry would send one theme's scores to another's leaderboard.
        static const std::string* const ids[] = {
            &leaderboard_science__nature, &leaderboard_arts__literature,
            &leaderboard_history,         &leaderboard_entertainment,
            &leaderboard_geography,       &leaderboard_sports__leisure,
            &leaderboard_all_categories};
        // Theme 1 reads ids[0] and theme 7 reads ids[6], the board for all categories; 0 and 8
        // fail the test before the table is indexed.
        return theme >= 1 && theme <= 7 ? *ids[theme - 1] : none();
    }
    static const std::string& achievementOfTheme(int theme) {
        // Must keep the same theme order as the leaderboard table, since both are indexed by the
        // same number.
        static const std::string* const ids[] = {&achievement_superar_ciencia_y_naturaleza,
                                                 &achievement_superar_arte_y_literatura,
                                                 &achievement_superar_historia,
                                                 &achievement_superar_entretenimiento,
                                                 &achievement_superar_geografa,
                                                 &achievement_superar_deporte_y_ocio,
                                                 &achievement_superar_todas_las_categoras};
        return theme >= 1 && theme <= 7 ? *ids[theme - 1] : none();
    }

  private:
    // The string is static because the lookups return a reference, which must stay valid after the
    // call.
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }
};
