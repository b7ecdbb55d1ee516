// Whole games on a disk that fills up after N writes and syncs, for every N a game
// makes: the preferences, the games store and the question install all go through the
// failing disk. After each game the files open, pass SQLite's integrity check, and
// keep every value a set committed; the game reached its results or told the player.
#include "SceneFixture.h"
#include "framework/app/PrefsNotice.h"
#include "services/games/LocalGamesClient.h"
#include "support/FaultVfs.h"
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <sqlite3.h>

namespace {
// The rows of one SQLite file, read through a connection of its own ("" when the file
// cannot be read); `ok` says whether it opened and passed integrity_check.
struct FileState {
    bool ok = false;
    std::map<std::string, std::string> rows;
};

FileState readFile(const std::string& path, const char* query) {
    FileState out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    std::string check;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    out.ok = check == "ok";
    if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int c) {
                auto* t = sqlite3_column_text(st, c);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out.rows[text(0)] = text(1);
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

constexpr const char* PREFS_ROWS = "SELECT key, type || ':' || quote(value) FROM prefs";
constexpr const char* SCORE_ROWS = "SELECT leaderboard || '/' || player, score FROM scores";

struct Outcome {
    bool finished = false; // results reached, or the notice shown
    bool intact = false;   // both files open and pass integrity_check
    int lost = 0;          // committed values missing or changed afterwards
};

// The sweep is cut in SHARDS tests that CTest runs side by side: shard k takes every N
// with N % SHARDS == k.
constexpr int SHARDS = 6;

class StoreFaultSweep : public SceneFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PrefsNotice::resetForTests();
    }
    void TearDown() override {
        FaultVfs::useRealDisk();
        Prefs::setDegradedHandler(nullptr);
        Prefs::useMemory();
        PrefsNotice::resetForTests();
        SceneFixture::TearDown();
    }
    std::string prefsFile() const { return (dataDir / "prefs.db").string(); }
    std::string gamesFile() const { return (dataDir / LocalGamesClient::FILE_NAME).string(); }

    // A value in the form PREFS_ROWS gives it.
    static std::string asStored(const PreferencesStore::Value& v) {
        sqlite3* m = nullptr;
        sqlite3_open(":memory:", &m);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m, "SELECT ?1 || ':' || quote(?2)", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, int(v.type));
        if (v.type == PreferencesStore::Type::Int)
            sqlite3_bind_int64(st, 2, sqlite3_int64(v.number));
        else if (v.type == PreferencesStore::Type::Float)
            sqlite3_bind_double(st, 2, v.number);
        else
            sqlite3_bind_text(st, 2, v.text.data(), int(v.text.size()), SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(m);
        return out;
    }

    // One game of ten answers on a disk that fails after `failAfter` writes (-1: never).
    Outcome play(long failAfter) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PrefsNotice::resetForTests();
        FaultVfs::makeDefault();
        FaultVfs::failWritesAfter(failAfter);
        Prefs::open(prefsFile());
        FileState lastGood; // the file as it was the last time the store still wrote to it
        FileState bestSeen; // the highest scores the games file ever held
        // Every value the game set after lastGood was taken: a write SQLite reported as
        // failed may still have landed (its log frames were written, only the sync
        // failed), so the file may hold one of these later values instead.
        std::map<std::string, std::vector<std::string>> later;
        Prefs::store().setWriteObserver(
            [&](const std::string& k, const PreferencesStore::Value& v) {
                later[k].push_back(asStored(v));
            });
        auto note = [&] {
            if (!Prefs::store().isDegraded()) {
                lastGood = readFile(prefsFile(), PREFS_ROWS);
                later.clear();
            }
            for (auto& [k, v] : readFile(gamesFile(), SCORE_ROWS).rows)
                if (!bestSeen.rows.count(k) || std::stoll(v) > std::stoll(bestSeen.rows[k]))
                    bestSeen.rows[k] = v;
        };
        auto run = [&](double s) {
            for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) {
                frames(1);
                note();
            }
        };
        startGame();
        for (int level = 1; level <= 10 && rt().sceneName() == "GameScene"; ++level) {
            run(0.5);
            int right = correctIndex();
            SceneObject* b = rt().find("Canvas/buttonAnswer" + std::to_string(right + 1));
            if (right >= 0 && b) UiEvents::tap(b);
            run(2.6);
        }
        run(1.5);
        Outcome out;
        out.finished = rt().sceneName() == "FinishGameScene" || PrefsNotice::shown() > 0;
        operations = FaultVfs::operations();
        FaultVfs::useRealDisk();
        Prefs::useMemory();
        FileState prefs = readFile(prefsFile(), PREFS_ROWS);
        FileState games = readFile(gamesFile(), SCORE_ROWS);
        bool gamesExists = std::filesystem::exists(gamesFile());
        out.intact = prefs.ok && (games.ok || !gamesExists);
        for (auto& [k, v] : lastGood.rows) {
            auto it = prefs.rows.find(k);
            // Unchanged, or a value the game set later that reached the file.
            bool kept = it != prefs.rows.end() &&
                        (it->second == v ||
                         std::find(later[k].begin(), later[k].end(), it->second) != later[k].end());
            if (!kept) {
                ++out.lost;
                ADD_FAILURE() << "failing after " << failAfter << ": '" << k << "' was " << v
                              << ", the file has "
                              << (it == prefs.rows.end() ? "nothing" : it->second);
            }
        }
        for (auto& [k, v] : bestSeen.rows) {
            auto it = games.rows.find(k);
            if (it == games.rows.end() || std::stoll(it->second) < std::stoll(v)) {
                ++out.lost;
                ADD_FAILURE() << "failing after " << failAfter << ": the best score " << k
                              << " dropped from " << v;
            }
        }
        return out;
    }
    long operations = 0; // writes and syncs the last game asked for
};
} // namespace

TEST_P(StoreFaultSweep, EveryWriteOfAGameFailsOnce) {
    Outcome clean = play(-1);
    const long total = operations;
    ASSERT_TRUE(clean.finished && clean.intact && clean.lost == 0);
    ASSERT_GT(total, 0);
    // Every N up to the game's own count of writes; MARLUNE_SWEEP_STRIDE thins it on a
    // small machine (every STRIDE-th N of this shard).
    long stride = 1;
    if (const char* s = std::getenv("MARLUNE_SWEEP_STRIDE")) stride = std::max(1L, std::atol(s));
    stride *= SHARDS;
    struct Row {
        long from, to;
        int runs = 0, intact = 0, lost = 0, finished = 0;
    };
    std::vector<Row> rows;
    const long bucket = 50; // rows of the table, the same in every shard
    for (long n = GetParam(); n <= total; n += stride) {
        SCOPED_TRACE("writes fail after " + std::to_string(n));
        Outcome o = play(n);
        EXPECT_TRUE(o.finished) << "after " << n << " writes: neither results nor notice";
        EXPECT_TRUE(o.intact) << "after " << n << " writes: a store fails its integrity check";
        if (rows.empty() || n > rows.back().to)
            rows.push_back({n - n % bucket, std::min(total, n - n % bucket + bucket - 1)});
        Row& r = rows.back();
        ++r.runs;
        r.intact += o.intact;
        r.lost += o.lost;
        r.finished += o.finished;
    }
    std::cout
        << "[  SWEEP   ] a game makes " << total << " writes and syncs\n"
        << "[  SWEEP   ] failed at | runs | stores intact | results or notice | values lost\n";
    for (const Row& r : rows)
        std::cout << "[  SWEEP   ] " << r.from << "-" << r.to << " | " << r.runs << " | "
                  << r.intact << " | " << r.finished << " | " << r.lost << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, StoreFaultSweep, ::testing::Range(0, SHARDS));
