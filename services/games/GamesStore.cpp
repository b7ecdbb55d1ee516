/*
 * Keeps players, scores, achievements and saved games in SQLite and falls back to a database in
 * memory when the file cannot be used. Opening runs in a fixed order: busy timeout, page check,
 * journal settings, tables; a damaged file is set aside and the opening is tried once more. The
 * queries of the public methods go through Statement, which binds values by position and is
 * finalized at the end of its scope. When even the memory database fails, db_ stays null, and then
 * reads find nothing and writes return false.
 */
#include "GamesStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/DamagedFile.h"
#include "framework/util/Random.h"
#include <cctype>
#include <cstdlib>
#include <sqlite3.h>

namespace {
// One prepared statement, finalized on every path out.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A null database or a failed prepare leaves st_ null; the binds then do nothing, row()
        // and done() return false, and finalizing null is harmless. Callers can therefore chain
        // calls without checking.
        if (db && sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) {
            Log::error(std::string("Games services: cannot prepare a query: ") +
                       sqlite3_errmsg(db));
            st_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return st_ != nullptr; }

    Statement& text(int i, const std::string& s) {
        // SQLITE_TRANSIENT has SQLite take its own copy, which is needed because callers bind
        // temporaries, such as the string made from copyName(), that die before the statement is
        // stepped.
        if (st_) sqlite3_bind_text(st_, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int i, int64_t v) {
        if (st_) sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement& real(int i, double v) {
        if (st_) sqlite3_bind_double(st_, i, v);
        return *this;
    }
    // The cover and data columns are NOT NULL, and SQLite binds NULL for a null pointer, which an
    // empty vector's data() may be; hence the "" with length 0.
    Statement& blob(int i, const std::vector<uint8_t>& b) {
        // An empty vector still binds a zero-length blob, not NULL.
        if (st_)
            sqlite3_bind_blob(st_, i, b.empty() ? "" : static_cast<const void*>(b.data()),
                              int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& null(int i) {
        if (st_) sqlite3_bind_null(st_, i);
        return *this;
    }
    // Steps to the next row; the column readers may be used only after this returned true. A
    // failing step returns false, just as the end of the rows does.
    bool row() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
    // For statements that return no rows. A write that matches or changes nothing still ends in
    // SQLITE_DONE, so true means that the statement ran, not that a row changed.
    bool done(const char* what) {
        if (!st_) return false;
        if (sqlite3_step(st_) == SQLITE_DONE) return true;
        Log::error(std::string("Games services: could not ") + what + ": " + sqlite3_errmsg(db_));
        return false;
    }
    std::string columnText(int c) const {
        // The text is fetched before its length, since the fetch may convert the value and
        // sqlite3_column_bytes() counts the bytes of the converted form.
        auto* t = sqlite3_column_text(st_, c);
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, c)) : "";
    }
    int64_t columnInt(int c) const { return sqlite3_column_int64(st_, c); }
    double columnReal(int c) const { return sqlite3_column_double(st_, c); }
    bool columnNull(int c) const { return sqlite3_column_type(st_, c) == SQLITE_NULL; }
    std::vector<uint8_t> columnBlob(int c) const {
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st_, c));
        int n = sqlite3_column_bytes(st_, c);
        return p && n > 0 ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>{};
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::error(std::string("Games services: ") + (err ? err : "unknown error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

constexpr int BUSY_TIMEOUT_MS = 2000;

// These words are stored in the copy column and are part of its key, so changing one would hide
// the rows already saved under it.
const char* copyName(GamesStore::Copy c) {
    return c == GamesStore::Copy::Cache ? "cache" : "network";
}

// The login name makes a friendlier default than a number; only plain characters of
// it are kept, since it comes from outside.
std::string defaultPlayerName() {
    const char* user = std::getenv("USER");
    std::string out;
    for (const char* p = user ? user : ""; *p && out.size() < 24; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '_')
            out += *p;
    return out.empty() ? "Player" : out;
}

std::string newPlayerId() {
    std::string id = "p";
    for (int i = 0; i < 20; ++i)
        id += char('0' + Random::between(0, 9));
    return id;
}
} // namespace

// path_ keeps the requested path even if the data ends up in memory; persistent_ tells the two
// cases apart. openFile() leaves db_ null when it fails, so the memory database can take its
// place.
GamesStore::GamesStore(const std::string& path) : path_(path) {
    if (!path.empty() && openFile(path)) {
        persistent_ = true;
        return;
    }
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !createTables()) {
        Log::error("Games services: no storage at all; scores and saves are not kept.");
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

GamesStore::~GamesStore() {
    sqlite3_close(db_);
}

bool GamesStore::openFile(const std::string& path) {
    bool opened = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr) == SQLITE_OK;
    // Before any other statement: even the journal setting fails at once on a file
    // another connection holds for a moment.
    if (opened) sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    // Checked before anything is written to the file: even the journal setting writes.
    bool damaged = opened && !pagesSound();
    // The chain stops at the first failure, so the error code read next belongs to it. In WAL
    // mode, synchronous=FULL syncs the log at each commit, so that a committed save survives a
    // power cut.
    bool ok = opened && !damaged && exec(db_, "PRAGMA journal_mode=WAL") &&
              exec(db_, "PRAGMA synchronous=FULL") && createTables();
    // The code is read before sqlite3_close(), which takes the handle with it. The mask keeps the
    // primary code: an extended SQLITE_CORRUPT_VTAB, 267, becomes 11, SQLITE_CORRUPT.
    int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
    damaged = damaged || (!ok && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT));
    if (ok) return true;
    sqlite3_close(db_);
    db_ = nullptr;
    // A damaged file would leave every later run without scores and saves: it is kept
    // under another name and a fresh file takes its place, once.
    if (damaged && replacedAs_.empty()) {
        std::string kept = DamagedFile::setAside(path);
        if (!kept.empty()) {
            // Set before the recursive call, where it blocks a second replacement: if the fresh
            // file is judged damaged too, that call falls through to the error below.
            replacedAs_ = kept;
            Log::error("Games services: '" + path + "' is damaged; it is kept as '" + kept +
                       "' and a new games file is started.");
            return openFile(path);
        }
    }
    Log::error("Games services: '" + path +
               "' cannot be used as the games file; scores and saves are kept in memory for "
               "this run and the file is left untouched.");
    return false;
}

// False for a header that is no database and for pages quick_check refuses.
bool GamesStore::pagesSound() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const unsigned char* first = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    // quick_check gives a single row "ok" for a sound database and otherwise rows of problems. If
    // it gives no row at all, only the NOTADB and CORRUPT codes count as damage; a busy file
    // passes here and is left to the later statements.
    bool sound = rc == SQLITE_ROW
                     ? first && std::string(reinterpret_cast<const char*>(first)) == "ok"
                     : (sqlite3_errcode(db_) & 0xff) != SQLITE_NOTADB &&
                           (sqlite3_errcode(db_) & 0xff) != SQLITE_CORRUPT;
    sqlite3_finalize(st);
    return sound;
}

// IF NOT EXISTS leaves existing tables as they are, so a column added to these statements would
// not reach files made earlier.
bool GamesStore::createTables() {
    return exec(db_, "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, name TEXT NOT "
                     "NULL, is_local INTEGER NOT NULL DEFAULT 0)") &&
           exec(db_, "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, player TEXT "
                     "NOT NULL, score INTEGER NOT NULL, achieved_at INTEGER NOT NULL, PRIMARY "
                     "KEY (leaderboard, player))") &&
           exec(db_, "CREATE TABLE IF NOT EXISTS achievements (achievement TEXT NOT NULL, "
                     "player TEXT NOT NULL, steps INTEGER NOT NULL, percent REAL NOT NULL, "
                     "unlocked_at INTEGER, PRIMARY KEY (achievement, player))") &&
           exec(db_, "CREATE TABLE IF NOT EXISTS saved_games (copy TEXT NOT NULL, player TEXT "
                     "NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL, played_ms INTEGER "
                     "NOT NULL, modified_ms INTEGER NOT NULL, revision INTEGER NOT NULL, cover "
                     "BLOB NOT NULL, data BLOB NOT NULL, PRIMARY KEY (copy, player, name))") &&
           exec(db_, "SELECT count(*) FROM players");
}

GamesStore::Player GamesStore::localPlayer() {
    {
        Statement q(db_, "SELECT id, name FROM players WHERE is_local = 1 LIMIT 1");
        if (q.row()) return {q.columnText(0), q.columnText(1)};
    }
    // Reached only when no row is marked local. The inner block has finalized the query by then,
    // so no read is open during the insert.
    Player p{newPlayerId(), defaultPlayerName()};
    Statement ins(db_, "INSERT INTO players (id, name, is_local) VALUES (?1, ?2, 1)");
    ins.text(1, p.id).text(2, p.name).done("create the player profile");
    return p;
}

// The upsert touches only the name, so renaming this device's player keeps is_local at 1; INSERT
// OR REPLACE would reset it to the default 0.
bool GamesStore::putPlayer(const Player& p) {
    Statement q(db_, "INSERT INTO players (id, name) VALUES (?1, ?2) "
                     "ON CONFLICT (id) DO UPDATE SET name = excluded.name");
    return q.text(1, p.id).text(2, p.name).done("store a player");
}

// With 500 stored, 600 replaces both score and time; 400 changes nothing, nor does another 500, so
// a tie keeps its earlier time for the ranking in topScores(). All three return true.
bool GamesStore::submitScore(const std::string& leaderboard, const std::string& playerId,
                             int64_t score, int64_t nowMs) {
    Statement q(db_, "INSERT INTO scores (leaderboard, player, score, achieved_at) "
                     "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (leaderboard, player) DO UPDATE SET "
                     "score = excluded.score, achieved_at = excluded.achieved_at "
                     "WHERE excluded.score > scores.score");
    return q.text(1, leaderboard)
        .text(2, playerId)
        .integer(3, score)
        .integer(4, nowMs)
        .done("store a score");
}

std::optional<int64_t> GamesStore::bestScore(const std::string& leaderboard,
                                             const std::string& playerId) {
    Statement q(db_, "SELECT score FROM scores WHERE leaderboard = ?1 AND player = ?2");
    q.text(1, leaderboard).text(2, playerId);
    if (q.row()) return q.columnInt(0);
    return std::nullopt;
}

std::vector<GamesStore::ScoreEntry> GamesStore::topScores(const std::string& leaderboard,
                                                          int limit) {
    std::vector<ScoreEntry> out;
    Statement q(db_, "SELECT coalesce(p.name, '?'), s.score, s.achieved_at FROM scores s "
                     "LEFT JOIN players p ON p.id = s.player WHERE s.leaderboard = ?1 "
                     "ORDER BY s.score DESC, s.achieved_at ASC LIMIT ?2");
    q.text(1, leaderboard).integer(2, limit);
    // The rank is the position in the result, so two equal scores get different ranks, 1 and 2 for
    // instance.
    while (q.row())
        out.push_back({int(out.size()) + 1, q.columnText(0), q.columnInt(1), q.columnInt(2)});
    return out;
}

GamesStore::AchievementState GamesStore::achievement(const std::string& id,
                                                     const std::string& playerId) {
    AchievementState s;
    Statement q(db_, "SELECT steps, percent, unlocked_at FROM achievements "
                     "WHERE achievement = ?1 AND player = ?2");
    q.text(1, id).text(2, playerId);
    if (q.row()) {
        s.steps = int(q.columnInt(0));
        s.percent = q.columnReal(1);
        if (!q.columnNull(2)) s.unlockedAtMs = q.columnInt(2);
    }
    return s;
}

// Replaces the whole row as given, so callers start from achievement() and change what they need;
// a fresh state would erase the unlock time.
bool GamesStore::putAchievement(const std::string& id, const std::string& playerId,
                                const AchievementState& s) {
    Statement q(db_, "INSERT OR REPLACE INTO achievements (achievement, player, steps, percent, "
                     "unlocked_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    q.text(1, id).text(2, playerId).integer(3, s.steps).real(4, s.percent);
    if (s.unlockedAtMs)
        q.integer(5, *s.unlockedAtMs);
    else
        q.null(5);
    return q.done("store an achievement");
}

std::optional<GamesStore::SavedGameRow>
GamesStore::savedGame(Copy copy, const std::string& playerId, const std::string& name) {
    Statement q(db_, "SELECT name, description, played_ms, modified_ms, revision, cover, data "
                     "FROM saved_games WHERE copy = ?1 AND player = ?2 AND name = ?3");
    q.text(1, copyName(copy)).text(2, playerId).text(3, name);
    if (!q.row()) return std::nullopt;
    return SavedGameRow{q.columnText(0), q.columnText(1), q.columnInt(2), q.columnInt(3),
                        q.columnInt(4),  q.columnBlob(5), q.columnBlob(6)};
}

std::vector<GamesStore::SavedGameRow> GamesStore::savedGames(Copy copy, const std::string& playerId,
                                                             int limit) {
    std::vector<SavedGameRow> out;
    Statement q(db_, "SELECT name, description, played_ms, modified_ms, revision, cover, data "
                     "FROM saved_games WHERE copy = ?1 AND player = ?2 "
                     "ORDER BY modified_ms DESC, name ASC LIMIT ?3");
    q.text(1, copyName(copy)).text(2, playerId).integer(3, limit);
    while (q.row())
        out.push_back({q.columnText(0), q.columnText(1), q.columnInt(2), q.columnInt(3),
                       q.columnInt(4), q.columnBlob(5), q.columnBlob(6)});
    return out;
}

bool GamesStore::putSavedGame(Copy copy, const std::string& playerId, const SavedGameRow& row) {
    Statement q(db_, "INSERT OR REPLACE INTO saved_games (copy, player, name, description, "
                     "played_ms, modified_ms, revision, cover, data) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    q.text(1, copyName(copy)).text(2, playerId).text(3, row.name).text(4, row.description);
    q.integer(5, row.playedTimeMs).integer(6, row.lastModifiedMs).integer(7, row.revision);
    q.blob(8, row.cover).blob(9, row.data);
    return q.done("store a saved game");
}

// With copy left out of the condition, one statement takes both copies. Were the network copy
// left, the next open would bring the save back into the cache.
bool GamesStore::deleteSavedGame(const std::string& playerId, const std::string& name) {
    Statement q(db_, "DELETE FROM saved_games WHERE player = ?1 AND name = ?2");
    return q.text(1, playerId).text(2, name).done("delete a saved game");
}
