#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Picks the next question: one random row of the current theme and the difficulty band
// of the level, skipping solutions already given in this game, stored as the current
// question (DataBaseAccess::getPreguntaActual()).
class QuerysBDD {
  public:
    static inline const std::string TAULA = "preguntes";
    // The solutions (as stored, still encrypted) given in the current game, in order.
    static inline std::vector<std::string> respostes;

    // True when a question drawn for this level is now the stored current question.
    // Failures are logged, leave the stored question as it was and give false: the
    // question stored before is no question of this level.
    static bool GetQuestion(int32_t nivell);
    // Empties respostes at level 1 or below: a new game.
    static void clearRespostes(int32_t nivell);
    // The table's theme number for a game theme (the question tool builds the inverse).
    static int32_t getTemaBDD(int32_t tema);

  private:
    enum class Outcome { Stored, Repeat, NoRow, Failed };
    // One selection; `excluded` solutions and `excludedIds` rows are kept out by the query
    // itself.
    static Outcome select(int32_t nivell, const std::vector<std::string>& excluded,
                          const std::vector<std::string>& excludedIds = {});
    // After a stored draw the player saw in an earlier game: draws once more among the
    // questions not seen, keeping the first draw when none is left at this level.
    static void preferUnseen(int32_t nivell);
    // The day's challenge asks its own question of the level, by id.
    static Outcome selectDaily(int64_t id);
    // The id of the row the last selection read, -1 when the bank has no id column.
    static inline int64_t lastId_ = -1;
    static std::string getDificultatWhere(int32_t id);
};
