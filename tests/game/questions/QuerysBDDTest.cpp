/*
 * Checks how a question is chosen: the SQL built from level and game theme, the redraw when a
 * solution was already given in this game, the preference for questions not seen in earlier games,
 * and what is logged when a draw fails. The tests install a generated bank whose question texts
 * tell theme and difficulty, draw from it, and read the stored question and the log. The solutions
 * already given live in a static list that outlasts a draw, so tests set or clear it where they
 * depend on it. Draws are random, so some tests repeat them until a miss is practically ruled out.
 */
#include "framework/i18n/Idioma.h"
#include "game/questions/QuestionBankFixture.h"
#include "game/questions/SeenQuestions.h"
#include <cstdio>
#include <map>
#include <set>

namespace {
class QuerysBDDTest : public QuestionBankFixture {
  protected:
    // Rows named after where they sit: "t<table theme> d<difficulty> #<n>", solutions unique.
    static std::vector<Row> grid(int perCell,
                                 std::initializer_list<int> tableThemes = {1, 2, 3, 4, 5, 6}) {
        // Gives themes times 5 difficulties times perCell rows: grid(1) has 30 rows, grid(4) has
        // 120.
        std::vector<Row> rows;
        for (int t : tableThemes)
            for (int d = 1; d <= 5; ++d)
                for (int n = 0; n < perCell; ++n) {
                    std::string name = "t" + std::to_string(t) + " d" + std::to_string(d) + " #" +
                                       std::to_string(n);
                    rows.push_back({t, d, name, "solution of " + name});
                }
        return rows;
    }
    static int tableThemeOf(const std::string& current) {
        // Reads the single digit after the "t", so table themes must stay within 0 to 9. A
        // question not named by grid(), such as "untitled", gives -1.
        std::string q = questionOf(current);
        return q.size() > 1 && q[0] == 't' ? q[1] - '0' : -1;
    }
    static int difficultyOf(const std::string& current) { return std::stoi(fields(current)[0]); }
    std::string current() { return DataBaseAccess::getPreguntaActual(); }
};

TEST_F(QuerysBDDTest, SqlTextPerLevelBandAndTheme) {
    installBank("EN", grid(1));
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
    // Levels above 10 open the whole range from 1 to 5, while zero and negative levels get 3 to 4.
    // The theme in the expected text is 4 because game theme 3 reads table theme 4.
    const std::pair<int, const char*> bands[] = {
        {1, "1 AND 1"},  {2, "1 AND 2"},  {3, "1 AND 2"}, {4, "2 AND 2"},  {5, "2 AND 3"},
        {6, "2 AND 3"},  {7, "3 AND 3"},  {8, "3 AND 4"}, {9, "3 AND 4"},  {10, "3 AND 5"},
        {11, "1 AND 5"}, {40, "1 AND 5"}, {0, "3 AND 4"}, {-3, "3 AND 4"},
    };
    for (const auto& [level, band] : bands) {
        // Levels above 1 keep the list of given solutions. With one row per difficulty, solutions
        // from earlier rounds would soon force repeats.
        QuerysBDD::respostes.clear();
        LogCapture log;
        QuerysBDD::GetQuestion(level);
        ASSERT_FALSE(log.lines().empty());
        // Only the first line is compared, since a redraw may log further queries after it.
        EXPECT_EQ(log.lines().front().text,
                  std::string("select * from preguntes where dificultat BETWEEN ") + band +
                      " AND tema != '' AND temamarlune = 4 ORDER BY RANDOM() LIMIT 1;")
            << "level " << level;
    }
}

TEST_F(QuerysBDDTest, EachGameThemeReadsItsTableTheme) {
    installBank("EN", grid(1));
    // Game and table number themes differently: 3 and 4 change places, and so do 5 and 6.
    const std::pair<int, int> mapping[] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 6}, {6, 5}};
    for (const auto& [game, table] : mapping) {
        GamePref::saveGameMode(game);
        LogCapture log;
        QuerysBDD::GetQuestion(1);
        EXPECT_TRUE(log.contains(" AND temamarlune = " + std::to_string(table) + " ORDER BY"));
        EXPECT_EQ(tableThemeOf(current()), table) << "game theme " << game;
    }
}

TEST_F(QuerysBDDTest, GameModeZeroHasNoThemeCondition) {
    installBank("EN", grid(1));
    std::set<int> themes;
    // At level 1 six rows qualify, one per theme, so 60 draws that all gave the same theme would
    // mean that a condition had slipped in.
    for (int i = 0; i < 60; ++i) {
        LogCapture log;
        QuerysBDD::GetQuestion(1);
        ASSERT_FALSE(log.lines().empty());
        ASSERT_EQ(log.lines().front().text,
                  "select * from preguntes where dificultat BETWEEN 1 AND 1 "
                  "AND tema != '' ORDER BY RANDOM() LIMIT 1;");
        themes.insert(tableThemeOf(current()));
    }
    EXPECT_GT(themes.size(), 1u);
}

TEST_F(QuerysBDDTest, AllThemesDrawOnlyTableThemesOneToSix) {
    // Themes 0 and 7 to 9 must stay out because of their number, and the extra rows because their
    // tema is empty although their theme is valid.
    auto rows = grid(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (int t = 1; t <= 6; ++t)
        rows.push_back({t, 1, "untitled", "untitled solution", ""});
    installBank("EN", rows);
    GamePref::saveGameMode(GamePref::TEMA_ALL);
    std::map<int, int> seen;
    // Six questions qualify, about 50 draws each, so that all six themes turn up is as good as
    // certain.
    for (int i = 0; i < 300; ++i) {
        QuerysBDD::GetQuestion(1);
        ASSERT_NE(questionOf(current()), "untitled") << "a row with an empty tema was drawn";
        ++seen[tableThemeOf(current())];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [theme, count] : seen) {
        EXPECT_GE(theme, 1);
        EXPECT_LE(theme, 6);
    }
}

TEST_F(QuerysBDDTest, NoSolutionRepeatsInAGame) {
    // Four questions per difficulty are enough for ten levels. Level 4 draws from difficulty 2
    // alone, of which levels 2 and 3 took at most two; level 7 draws from difficulty 3 alone, of
    // which levels 5 and 6 took at most two. So no repeat is ever forced and the warning must not
    // appear.
    installBank("EN", grid(4));
    GamePref::saveGameMode(GamePref::TEMA_5_GEOGRAFIA);
    LogCapture log;
    for (int game = 0; game < 20; ++game) {
        std::set<std::string> given;
        for (int level = 1; level <= 10; ++level) {
            ASSERT_TRUE(QuerysBDD::GetQuestion(level));
            ASSERT_TRUE(given.insert(solutionOf(current())).second)
                << "game " << game << " repeated at level " << level;
            EXPECT_EQ(tableThemeOf(current()), 6);
        }
        EXPECT_EQ(QuerysBDD::respostes.size(), 10u);
    }
    EXPECT_FALSE(log.contains(Log::Level::Warning, "one repeats"));
}

TEST_F(QuerysBDDTest, LevelOneStartsANewList) {
    installBank("EN", grid(1));
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    // Three entries left from an earlier game: level 1 drops them before adding its own solution,
    // which leaves one.
    QuerysBDD::respostes = {"a", "b", "c"};
    QuerysBDD::GetQuestion(1);
    EXPECT_EQ(QuerysBDD::respostes.size(), 1u);
    QuerysBDD::GetQuestion(1);
    EXPECT_EQ(QuerysBDD::respostes.size(), 1u) << "the same question may come back at level 1";
    // Clearing is tied to level 1, so a call for level 2 leaves the list alone.
    QuerysBDD::clearRespostes(2);
    EXPECT_EQ(QuerysBDD::respostes.size(), 1u);
}

TEST_F(QuerysBDDTest, SelectionEndsWhenEveryEligibleSolutionWasGiven) {
    // Two questions with the same solution text count as repeats of each other.
    installBank("EN", {{1, 1, "First", "Same answer"}, {1, 2, "Second", "Same answer"}});
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    // This puts "Same answer" on the list. At level 2 both rows qualify but both carry that
    // solution, so the redraw finds no row and the first draw is kept.
    QuerysBDD::GetQuestion(1);
    LogCapture log;
    EXPECT_TRUE(QuerysBDD::GetQuestion(2)) << "the repeat is this level's question";
    EXPECT_EQ(solutionOf(current()), "Same answer");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "one repeats")) << log.all();
    EXPECT_TRUE(log.contains("AND solucio NOT IN (?) ORDER BY RANDOM() LIMIT 1;"));
    // The repeated solution is not added a second time.
    EXPECT_EQ(QuerysBDD::respostes.size(), 1u);
}

TEST_F(QuerysBDDTest, RejectedRepeatPassesThroughTheSecondKey) {
    installBank("EN", {{1, 1, "Question A", "Solution A"}, {1, 2, "Question B", "Solution B"}});
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    // The repeat within one game alone: the preference for questions not seen in earlier
    // games draws again with a query of its own (its tests are below).
    GameConfig::set("fresh_questions", "0");
    // The draw is random: repeat until A is drawn first (half the time), then rejected.
    bool rejected = false;
    for (int attempt = 0; attempt < 64 && !rejected; ++attempt) {
        // The list holds solutions in their encrypted form, as the bank stores them, so the redraw
        // can compare them with the column directly.
        QuerysBDD::respostes = {encrypt("Solution A")};
        DataBaseAccess::savePreguntaActual("shown before");
        LogCapture log;
        QuerysBDD::GetQuestion(2);
        ASSERT_EQ(solutionOf(current()), "Solution B");
        // Only a redraw has this condition. A was then already stored when it was rejected, and
        // storing B moved it to the second key; when B comes first, the second key gets the text
        // stored before the draw.
        rejected = log.contains("NOT IN");
        if (rejected)
            EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual2()), "Question A");
        else
            EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), "shown before");
    }
    EXPECT_TRUE(rejected);
}

TEST_F(QuerysBDDTest, FailuresAreLoggedAndKeepTheStoredQuestion) {
    struct Case {
        const char* what;
        const char* sql; // applied to the installed bank
        const char* logged;
    };
    // Each statement breaks another step: finding a row, reading its columns, decoding Base64,
    // decrypting, and the query itself. The logged text shows that the draw failed at the step
    // meant and not at an earlier one.
    const Case cases[] = {
        {"no row for the band", "DELETE FROM preguntes WHERE dificultat = 1;", "returned no row"},
        {"solution of the wrong type", "UPDATE preguntes SET solucio = x'0102';",
         "'solucio' is not text"},
        {"undecodable question", "UPDATE preguntes SET pregunta = 'not*base64';", "Base64"},
        {"wrong key", "UPDATE preguntes SET pregunta = 'QUJDREVGR0g=';", "padding"},
        {"no table", "DROP TABLE preguntes;", "no such table"},
    };
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bank is written anew for each case, since the statement of the case before has
        // damaged it.
        installBank("EN", grid(1));
        execSql(privateDir / "EN.rar", c.sql);
        DataBaseAccess::savePreguntaActual("1;Earlier;a;b;c;d;0");
        LogCapture log;
        EXPECT_FALSE(QuerysBDD::GetQuestion(1)) << "the earlier question is no question drawn";
        EXPECT_EQ(current(), "1;Earlier;a;b;c;d;0");
        EXPECT_TRUE(log.contains(Log::Level::Error, c.logged)) << log.all();
    }
}
} // namespace

namespace {
class FreshQuestionsTest : public QuerysBDDTest {
  protected:
    // The difficulties a level may draw, as the game's level bands give them.
    static std::pair<int, int> band(int level) {
        // Index 0 is level 1, so the level must be from 1 to 10.
        static const std::pair<int, int> bands[] = {{1, 1}, {1, 2}, {1, 2}, {2, 2}, {2, 3},
                                                    {2, 3}, {3, 3}, {3, 4}, {3, 4}, {3, 5}};
        return bands[level - 1];
    }
    struct Count {
        int seenTwice = 0; // draws of a question shown in an earlier game
        int unforced = 0;  // of those, draws while an unseen question of the band was left
    };
    // Ten games of science from a bank of `perCell` questions per difficulty.
    Count tenGames(int perCell) {
        Count c;
        std::set<std::string> seenBefore;
        for (int game = 0; game < 10; ++game) {
            std::set<std::string> thisGame;
            for (int level = 1; level <= 10; ++level) {
                EXPECT_TRUE(QuerysBDD::GetQuestion(level));
                std::string q = questionOf(current());
                // Only questions of earlier games count here; those of the current game are added
                // to seenBefore after its last level.
                if (seenBefore.count(q)) {
                    ++c.seenTwice;
                    auto [lo, hi] = band(level);
                    for (int d = lo; d <= hi; ++d)
                        for (int n = 0; n < perCell; ++n) {
                            std::string other =
                                "t1 d" + std::to_string(d) + " #" + std::to_string(n);
                            // A question already given in this game could not be drawn either, so
                            // it does not count as one that was left.
                            if (!seenBefore.count(other) && !thisGame.count(other)) {
                                ++c.unforced;
                                // Ends the outer loop as the break ends the inner one, so a draw
                                // is counted once however many unseen questions were left.
                                d = hi + 1;
                                break;
                            }
                        }
                }
                thisGame.insert(q);
            }
            seenBefore.insert(thisGame.begin(), thisGame.end());
        }
        return c;
    }
};

TEST_F(FreshQuestionsTest, TenGamesOfOneThemeRepeatOnlyWhatTheLevelBandsForce) {
    // A small bank forces many repeats (40 science questions for 100 draws); in a bank of
    // 30 per difficulty the overlapping bands can still force one now and then (five
    // levels share the 30 of difficulty 2), never more.
    for (int perCell : {8, 30}) {
        // With 8 per difficulty the bank has 40 questions for 100 draws, so at least 60 draws
        // repeat one whatever the rule does. That is why the unforced repeats are compared and not
        // just the total.
        installBank("EN", grid(perCell, {1}));
        GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
        Prefs::deleteKey(SeenQuestions::key());
        GameConfig::set("fresh_questions", "0");
        Count without = tenGames(perCell);
        // Both runs must start without a history, or the second would begin with the questions of
        // the first marked as seen.
        Prefs::deleteKey(SeenQuestions::key());
        GameConfig::set("fresh_questions", "1");
        Count with = tenGames(perCell);
        std::printf("questions seen twice in ten games of one theme (%d per difficulty): "
                    "%d without the freshness rule, %d with it (%d of them not forced)\n",
                    perCell, without.seenTwice, with.seenTwice, with.unforced);
        EXPECT_EQ(with.unforced, 0) << perCell;
        EXPECT_LT(with.seenTwice, without.seenTwice) << perCell;
        // Shows that the measure can tell the two apart: without the rule some repeats do happen
        // while an unseen question was left.
        EXPECT_GT(without.unforced, 0) << perCell;
    }
}

TEST_F(FreshQuestionsTest, SeenIdsAreKeptPerThemeAndLanguageBoundedAndSurviveDamage) {
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
    for (int id = 1; id <= 130; ++id)
        SeenQuestions::add(id);
    auto ids = SeenQuestions::ids();
    ASSERT_EQ(ids.size(), SeenQuestions::LIMIT);
    // Of 130 ids the oldest 30 are dropped, which leaves 31 to 130, a hundred in all.
    EXPECT_EQ(ids.front(), "31");
    EXPECT_EQ(ids.back(), "130");
    SeenQuestions::add(50); // seen again: now the newest
    EXPECT_EQ(SeenQuestions::ids().back(), "50");
    // Id 50 was still on the list, so it moves to the end instead of being added twice, and
    // nothing else is pushed out.
    EXPECT_EQ(SeenQuestions::ids().size(), SeenQuestions::LIMIT);
    EXPECT_EQ(SeenQuestions::key(), "SEEN_3en");
    GamePref::saveGameMode(GamePref::TEMA_5_GEOGRAFIA);
    EXPECT_TRUE(SeenQuestions::ids().empty());
    Idioma::saveIdioma("es");
    // The same theme as at the start, but now in Spanish: the list is empty because the language
    // is part of the key.
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
    EXPECT_TRUE(SeenQuestions::ids().empty());

    // Pieces between commas are kept only if the whole piece is a number that fits. In the third
    // text "2;3", " 5" with its leading space and the twenty-digit number are dropped, while 1 and
    // -4 stay.
    const std::pair<std::string, std::vector<std::string>> stored[] = {
        {"", {}},
        {"1,2,3", {"1", "2", "3"}},
        {"1,,x,2;3,-4, 5,99999999999999999999", {"1", "-4"}},
        {"') OR 1=1 --,7", {"7"}},
    };
    for (const auto& [text, want] : stored) {
        Prefs::setString(SeenQuestions::key(), text);
        EXPECT_EQ(SeenQuestions::ids(), want) << text;
    }
}

TEST_F(FreshQuestionsTest, TheFirstQueryIsUnchangedAndTheRedrawBindsTheIds) {
    installBank("EN", {{1, 1, "Seen", "Solution S"}, {1, 1, "Unseen", "Solution U"}});
    GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
    // "Seen" has id 1.
    SeenQuestions::add(1);
    // The first draw gives "Seen" about half the time. Sixteen rounds make it practically certain
    // that the redraw is exercised and not just a lucky first draw.
    for (int attempt = 0; attempt < 16; ++attempt) {
        LogCapture log;
        ASSERT_TRUE(QuerysBDD::GetQuestion(1));
        EXPECT_EQ(questionOf(current()), "Unseen");
        EXPECT_TRUE(log.contains("select * from preguntes where dificultat BETWEEN 1 AND 1 AND "
                                 "tema != '' AND temamarlune = 1 ORDER BY RANDOM() LIMIT 1;"));
        SeenQuestions::add(1); // as if the other was seen again
        // Sets the list back to id 1 alone, so that each round starts with exactly one question
        // unseen.
        Prefs::setString(SeenQuestions::key(), "1");
    }
    // Both seen: the first draw stays.
    Prefs::setString(SeenQuestions::key(), "1,2");
    // No unseen question is left, so the preference gives way: a question is still returned, and
    // its solution is listed once.
    ASSERT_TRUE(QuerysBDD::GetQuestion(1));
    EXPECT_EQ(QuerysBDD::respostes.size(), 1u);
}
} // namespace
