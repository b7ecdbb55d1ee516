// QuerysBDD::GetQuestion at a middle level (5: difficulty 2 to 3, history) on a
// 1,200-row and a 100,000-row bank, against the least the same result needs: one
// prepared statement with the same query on a connection opened once, plus the two
// decodings. Logging is off, as in a release.
#include "bench/RatioReport.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/config/AppParams.h"
#include "framework/config/GameConfig.h"
#include "framework/crypto/Base64.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include "framework/log/Logs.h"
#include "framework/util/StringUtil.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/QuerysBDD.h"
#include "game/state/GamePref.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// ORDER BY RANDOM() has to visit each matching row before LIMIT keeps one, so the cost grows with
// the bank: 80 rows match among 1,200 and 6,667 among 100,000.
const char* MIDDLE_LEVEL_SQL = "select * from preguntes where dificultat BETWEEN 2 AND 3 AND "
                               "tema != '' AND temamarlune = 4 ORDER BY RANDOM() LIMIT 1;";

fs::path benchRoot() {
    return fs::temp_directory_path() / ("marlune-bench-" + std::to_string(getpid()));
}

// Rows spread evenly over the six table themes and five difficulties, stored the way the
// question tool stores them (same table, same index).
fs::path bankFolder(int64_t rows) {
    // The library may call a benchmark function several times while it settles the iteration
    // count, so each size of bank is built once and then reused.
    static std::map<int64_t, fs::path> made;
    if (auto it = made.find(rows); it != made.end()) return it->second;
    fs::path dir = benchRoot() / std::to_string(rows);
    fs::create_directories(dir);
    fs::path file = dir / "EN.rar";
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // With no rollback journal and a single transaction, the inserts avoid a commit per row. The
    // index puts the theme, compared for equality, before the difficulty, compared as a range, so
    // the matching rows lie together in it.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; CREATE TABLE preguntes (id INTEGER PRIMARY KEY, "
                 "dificultat INTEGER NOT NULL, tema TEXT NOT NULL, temamarlune INTEGER NOT NULL, "
                 "pregunta TEXT NOT NULL, solucio TEXT NOT NULL, resposta1 TEXT NOT NULL, "
                 "resposta2 TEXT NOT NULL, resposta3 TEXT NOT NULL); "
                 "CREATE INDEX preguntes_tema ON preguntes (temamarlune, dificultat); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO preguntes VALUES (?,?,?,?,?,?,?,?,?)", -1, &insert,
                       nullptr);
    PKCSKeyGenerator keys(AppParams::dbPassPhrase(), AppParams::dbSalt(), 20, 1);
    // Only the question and the solution are encrypted and then Base64-coded; the wrong answers
    // are stored as plain text. BM_BareMinimum reads the columns back on the same terms.
    auto encrypt = [&](const std::string& plain) {
        auto bytes = reinterpret_cast<const uint8_t*>(plain.data());
        return Base64::encode(keys.Encryptor().transformFinalBlock({bytes, plain.size()}));
    };
    for (int64_t i = 0; i < rows; ++i) {
        // Each pairing of theme and difficulty comes once in 30 rows. Row i = 9 gets theme 9 % 6 +
        // 1 = 4 and difficulty 9 / 6 % 5 + 1 = 2, so the query matches it; i = 15 gives theme 4
        // and difficulty 3.
        int theme = int(i % 6) + 1, difficulty = int(i / 6 % 5) + 1;
        std::string question = encrypt("Question number " + std::to_string(i) +
                                       " of a bank written for measuring the selection?");
        std::string solution = encrypt("Solution " + std::to_string(i));
        // Needed from the second row on, since bindings are refused on a statement that has been
        // stepped and not reset.
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, i + 1);
        sqlite3_bind_int(insert, 2, difficulty);
        sqlite3_bind_text(insert, 3, "theme", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 4, theme);
        // SQLITE_TRANSIENT makes SQLite copy the text, as these strings die at the end of the
        // iteration while the binding stays. The literals live as long as the program and need no
        // copy.
        sqlite3_bind_text(insert, 5, question.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, solution.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, "Wrong answer one", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 8, "Wrong answer two", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 9, "Wrong answer three", -1, SQLITE_STATIC);
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Recorded only once the file is committed and closed, so a later call gets a finished bank.
    made[rows] = dir;
    return dir;
}

void useBank(int64_t rows) {
    Log::setEchoToStderr(false);
    Logs::isDebug = false;
    // Preferences held in memory keep the benchmark off any preferences file.
    Prefs::useMemory();
    Application::setPersistentDataPath(bankFolder(rows).string());
    DataBaseAccess::saveDeleteDBB(1); // installed already
    // The theme has to agree with the one in MIDDLE_LEVEL_SQL, or the two sides of the ratio would
    // measure different selections.
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
}

// The selection as the reference does it: one draw. (Preferring questions not seen lately
// draws a second time whenever the first was seen: measured apart below.)
void BM_GetQuestion(benchmark::State& state) {
    useBank(state.range(0));
    // Set explicitly because BM_GetQuestionPreferringUnseen is registered first and leaves the
    // setting at "1".
    GameConfig::set("fresh_questions", "0");
    for (auto _ : state) {
        QuerysBDD::respostes.clear(); // a fresh game each time: no retries
        QuerysBDD::GetQuestion(5);
    }
    // Checked outside the timed loop: a selection that found nothing could otherwise pass for a
    // fast one.
    if (DataBaseAccess::getPreguntaActual().empty()) state.SkipWithError("no question was stored");
}

void BM_BareMinimum(benchmark::State& state) {
    useBank(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2(DataBaseAccess::getDBInstallPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, MIDDLE_LEVEL_SQL, -1, &query, nullptr);
    // The text is copied because SQLite's pointer is good only until the statement is stepped or
    // reset again. The columns are declared NOT NULL, so there is text to copy.
    auto text = [&](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, column)));
    };
    for (auto _ : state) {
        // The reset starts the query afresh, so each iteration makes a new random draw.
        sqlite3_reset(query);
        if (sqlite3_step(query) != SQLITE_ROW) {
            state.SkipWithError("no row");
            // SkipWithError() does not leave the loop by itself.
            break;
        }
        // Columns count from 0 in table order: 1 is dificultat, 4 pregunta, 5 solucio and 6 to 8
        // the wrong answers.
        int difficulty = sqlite3_column_int(query, 1);
        std::string question = StringUtil::DecryptUsernamePassword(text(4));
        std::string solution = StringUtil::DecryptUsernamePassword(text(5));
        std::string wrong1 = text(6), wrong2 = text(7), wrong3 = text(8);
        benchmark::DoNotOptimize(difficulty);
        benchmark::DoNotOptimize(question.data());
        benchmark::DoNotOptimize(solution.data());
        benchmark::DoNotOptimize(wrong3.data());
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
}

void BM_GetQuestionPreferringUnseen(benchmark::State& state) {
    useBank(state.range(0));
    GameConfig::set("fresh_questions", "1");
    for (auto _ : state) {
        QuerysBDD::respostes.clear();
        QuerysBDD::GetQuestion(5);
    }
    if (DataBaseAccess::getPreguntaActual().empty()) state.SkipWithError("no question was stored");
}

// Each Arg becomes part of the run's name, as in "BM_GetQuestion/1200", which is what the pairs in
// main() refer to.
BENCHMARK(BM_GetQuestionPreferringUnseen)->Arg(1200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetQuestion)->Arg(1200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareMinimum)->Arg(1200)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The static object is destroyed after main() returns, when the benchmarks have finished with the
// banks. The error_code form of remove_all() reports a failure without throwing, which in a
// destructor would end the program.
struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        fs::remove_all(benchRoot(), ec);
    }
} cleanup;
} // namespace

int main(int argc, char** argv) {
    // Each size is compared with the reference on the same bank. At 100,000 rows, 2,300 us against
    // 2,000 us is a ratio of 1.15 and meets the 1.2 target. BM_GetQuestionPreferringUnseen has no
    // pair, so it appears only in the library's own table.
    return bench::runWithRatios(argc, argv,
                                {{"BM_GetQuestion/1200", "BM_BareMinimum/1200", 1.5},
                                 {"BM_GetQuestion/100000", "BM_BareMinimum/100000", 1.2}});
}
