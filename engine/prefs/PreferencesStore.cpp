/*
 * Keeps typed values in an SQLite table and falls back to a map in memory when the file fails. The
 * constructor opens the file, checks its pages, sets it up and makes a test write; a damaged file
 * is set aside and the opening starts again. From then on db_ decides the path: while it is set,
 * gets, sets and deletes go to the file alone, and any failure there calls degrade(), which copies
 * the rows to memory_ and closes the connection for good. The failed call then finishes on
 * memory_. Prefs holds the one shared store and hands its handlers to each store it opens.
 */
#include "PreferencesStore.h"
#include "../log/Log.h"
#include "DamagedFile.h"
#include <map>
#include <sqlite3.h>

// Stays empty while the file works. The map is ordered, which deleteKeysWithPrefix() relies on.
struct PreferencesStore::Memory {
    std::map<std::string, Value> values;
};

namespace {
// Logs a failure itself; callers can still ask the connection for the error code and message
// afterwards.
bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::error(std::string("Preferences: ") + (err ? err : "unknown error") + " in: " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

// The file is outside input (edited, damaged): an "int" it holds may not fit in 32 bits,
// and converting such a number is undefined.
bool fitsInt32(double v) {
    // Both limits are exact in a double, and NaN fails the comparisons, so it is refused too.
    return v >= -2147483648.0 && v <= 2147483647.0;
}

// Failed means the check could not be carried out, for example because of a lock. That is no proof
// of damage, so such a file is not replaced.
enum class Check { Sound, Damaged, Failed };
// What SQLite finds of the file before anything is written to it (even the journal
// setting writes): damage is a header that is no database or pages quick_check refuses.
Check checkPages(sqlite3* db) {
    std::string first;
    // quick_check answers with the single row "ok" or with rows of problems, so the first text is
    // enough; returning 0 lets the query go on.
    auto row = [](void* out, int, char** values, char**) {
        if (values && values[0] && static_cast<std::string*>(out)->empty())
            *static_cast<std::string*>(out) = values[0];
        return 0;
    };
    if (sqlite3_exec(db, "PRAGMA quick_check", row, &first, nullptr) != SQLITE_OK) {
        // The low byte is the primary code: an extended code such as 267 (11 + 256) becomes 11,
        // SQLITE_CORRUPT.
        int code = sqlite3_errcode(db) & 0xff;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Check::Damaged : Check::Failed;
    }
    return first == "ok" ? Check::Sound : Check::Damaged;
}

// Long enough for another connection's small transaction; short enough not to freeze.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Back to its start with no value bound, so no read stays open between calls.
void rewind(sqlite3_stmt* st) {
    sqlite3_reset(st);
    // A reset alone keeps the bindings, and these point into the callers' strings (SQLITE_STATIC),
    // which may be gone by the next call.
    sqlite3_clear_bindings(st);
}
} // namespace

// Prepares a statement at its first use and keeps it. The SQL texts must stay in the order of the
// Statement enum, which indexes them. Null means that the prepare failed, with the reason still in
// db_.
sqlite3_stmt* PreferencesStore::statement(Statement which) const {
    static const char* const SQL[STATEMENT_COUNT] = {
        "SELECT type, value FROM prefs WHERE key = ?1",
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
        "DELETE FROM prefs WHERE key = ?1",
    };
    if (!statements_[which] &&
        sqlite3_prepare_v2(db_, SQL[which], -1, &statements_[which], nullptr) != SQLITE_OK) {
        sqlite3_finalize(statements_[which]);
        statements_[which] = nullptr;
    }
    return statements_[which];
}

// Statements are finalized before their connection closes. Setting everything to null makes a
// second call harmless and sends later calls to memory_. It is const, over mutable members,
// because a failed read in a const getter also ends here.
void PreferencesStore::closeFile() const {
    for (sqlite3_stmt*& st : statements_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PreferencesStore::PreferencesStore(const std::string& path, const std::string& vfs)
    : path_(path), vfs_(vfs) {
    // Made before the file is opened, since a failure in openFile() or probeWrite() already fills
    // it through degrade().
    memory_ = std::make_unique<Memory>();
    // An empty path asks for a store in memory, so this is not a fallback: isDegraded() stays
    // false.
    if (path.empty()) return;
    if (openFile()) probeWrite();
}

// Returns true only with db_ open and the table ready. On false the store has already degraded, so
// the caller has nothing to clean up.
bool PreferencesStore::openFile() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    if (rc != SQLITE_OK) {
        std::string why =
            std::string("cannot open it: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // SQLite may hand out a connection even when the open fails, and it must still be closed.
        // The message is copied first because it belongs to that connection.
        sqlite3_close(db_);
        db_ = nullptr;
        degrade(why);
        return false;
    }
    // Before any other statement: a second connection may hold the file for a moment,
    // and even the journal setting would fail on that at once.
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    Check pages = checkPages(db_);
    if (pages == Check::Damaged) return replaceDamaged();
    // WAL with synchronous=FULL: a set that returned survives a kill or a power loss.
    bool ok = pages == Check::Sound && exec(db_, "PRAGMA journal_mode=WAL") &&
              exec(db_, "PRAGMA synchronous=FULL") &&
              exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER "
                        "NOT NULL, value)") &&
              exec(db_, "SELECT count(*) FROM prefs");
    if (ok) return true;
    // Damage can also show up only in the setup statements. Any other failure, such as a lock that
    // outlasts the timeout, leaves the file in place and moves the store to memory.
    int code = sqlite3_errcode(db_) & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return replaceDamaged();
    degrade(std::string("it cannot be set up: ") + sqlite3_errmsg(db_));
    return false;
}

// A damaged file would otherwise leave every later run saving nothing: it is kept
// under another name and a fresh store takes its place, once.
bool PreferencesStore::replaceDamaged() {
    closeFile(); // kept statements go with the connection

    // openFile() and replaceDamaged() call each other; a name recorded here means one file was
    // already set aside, which ends the recursion at the second damaged file.
    if (!replacedAs_.empty()) {
        degrade("the fresh preferences file is damaged too");
        return false;
    }
    std::string kept = DamagedFile::setAside(path_);
    if (kept.empty()) {
        degrade("it is not a readable preferences file and cannot be moved aside; the file is "
                "left untouched");
        return false;
    }
    replacedAs_ = kept;
    Log::error("Preferences: '" + path_ + "' is damaged; it is kept as '" + kept +
               "' and a new preferences file is started.");
    if (onReplaced_) onReplaced_(kept);
    return openFile();
}

// Opening succeeds on a read-only file and on a full disk alike; only a committed
// write shows that sets will last.
bool PreferencesStore::probeWrite() {
    // The counter sits in a table of its own, so it never appears as a preference. The insert is
    // the real test, as the CREATE does nothing once the table exists: n is 1 after the first
    // open, 2 after the next, always in the one row with id 1.
    if (exec(db_, "CREATE TABLE IF NOT EXISTS write_check (id INTEGER PRIMARY KEY, n INTEGER "
                  "NOT NULL)") &&
        exec(db_, "INSERT INTO write_check (id, n) VALUES (1, 1) ON CONFLICT(id) DO UPDATE "
                  "SET n = n + 1"))
        return true;
    degrade(std::string("a test write failed: ") + sqlite3_errmsg(db_));
    return false;
}

// A one-way switch that acts once. Callers build the reason from db_ before the call, because the
// connection is closed when it returns.
void PreferencesStore::degrade(const std::string& why) const {
    if (degraded_) return;
    degraded_ = true;
    // Comes before the handler, so that a handler which reads the store already finds the salvaged
    // values.
    salvage();
    Log::error("Preferences: '" + path_ + "' cannot be written (" + why +
               "); this run keeps its settings in memory and they are lost when it ends.");
    if (onDegraded_) onDegraded_(why);
}

// Copies rows into memory_ and returns true only when the end of the table was reached. After an
// error halfway, the rows read so far stay there and the caller decides whether to drop them.
bool PreferencesStore::copyRows(sqlite3* db) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        // SQLite allows NULL in a TEXT primary key; such a row has no name to be read by.
        if (!k) continue;
        Value v;
        v.type = Type(sqlite3_column_int(st, 1));
        // Number and text are both taken whatever the type, so an int 5 also carries the text "5";
        // the getters pick by type.
        v.number = sqlite3_column_double(st, 2);
        const unsigned char* t = sqlite3_column_text(st, 2);
        v.text =
            t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 2)) : "";
        memory_
            ->values[std::string(reinterpret_cast<const char*>(k), sqlite3_column_bytes(st, 0))] =
            v;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Every value already stored stays readable: through the open connection, else a
// read-only one, else one that ignores locks and the shared-memory file altogether.
void PreferencesStore::salvage() const {
    bool done = db_ && copyRows(db_);
    closeFile();
    const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
    auto tryOpen = [&](const std::string& name, int flags) {
        sqlite3* ro = nullptr;
        bool ok = sqlite3_open_v2(name.c_str(), &ro, flags, vfs) == SQLITE_OK && copyRows(ro);
        // A failed open can leave a connection too; closing null does nothing.
        sqlite3_close_v2(ro);
        return ok;
    };
    if (!done) {
        // Drops the rows of an attempt that broke off, so the next one starts from an empty map.
        memory_->values.clear();
        done = tryOpen(path_, SQLITE_OPEN_READONLY);
    }
    if (!done) {
        memory_->values.clear();
        std::string uri = "file:";
        for (unsigned char c : path_) {
            // These characters would end or change the path part of a URI. "50%.db" becomes
            // "file:50%25.db?immutable=1"; the buffer holds the percent sign, two hex digits and
            // the terminator.
            if (c == '?' || c == '#' || c == '%' || c < 0x20) {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", c);
                uri += buf;
            } else {
                uri += char(c);
            }
        }
        // The last attempt, so its result is not needed: whatever rows it yields are kept.
        tryOpen(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
}

// The file is opened in the constructor, before a handler can be set, so a replacement made there
// is reported from here.
void PreferencesStore::setReplacedHandler(ReplacedHandler handler) {
    onReplaced_ = std::move(handler);
    if (!replacedAs_.empty() && onReplaced_) onReplaced_(replacedAs_);
}

void PreferencesStore::setDegradedHandler(DegradedHandler handler) {
    onDegraded_ = std::move(handler);
    // The first reason is not kept, only logged, so a late handler gets this fixed text.
    if (degraded_ && onDegraded_) onDegraded_("the store was already in memory");
}

PreferencesStore::~PreferencesStore() {
    closeFile();
}

// A missing key ends the search while the file works. Only a failed read goes on to memory_, which
// degrade() has just filled, so the caller still gets a salvaged value.
std::optional<PreferencesStore::Value> PreferencesStore::read(const std::string& key) const {
    if (db_) {
        if (sqlite3_stmt* st = statement(Read)) {
            sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
            int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                Value v;
                v.type = Type(sqlite3_column_int(st, 0));
                v.number = sqlite3_column_double(st, 1);
                const unsigned char* t = sqlite3_column_text(st, 1);
                // The text is copied before the rewind, since SQLite's pointer does not outlive
                // the reset. The byte count keeps any NUL inside the string.
                v.text =
                    t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 1))
                      : "";
                rewind(st);
                return v;
            }
            std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
            rewind(st);
            if (rc == SQLITE_DONE) return std::nullopt;
            degrade("a read failed: " + error);
        } else {
            degrade(std::string("a read failed: ") + sqlite3_errmsg(db_));
        }
    }
    auto it = memory_->values.find(key);
    if (it == memory_->values.end()) return std::nullopt;
    return it->second;
}

void PreferencesStore::write(const std::string& key, Type type, const std::string& text,
                             double number) {
    // Runs before the file or the map changes, so an observer that reads the key still sees the
    // old value.
    if (onWrite_) onWrite_(key, Value{type, text, number});
    if (db_) {
        if (sqlite3_stmt* st = statement(Write)) {
            sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, int(type));
            if (type == Type::String)
                sqlite3_bind_text(st, 3, text.data(), int(text.size()), SQLITE_STATIC);
            else if (type == Type::Int)
                sqlite3_bind_int64(st, 3, sqlite3_int64(number));
            else
                sqlite3_bind_double(st, 3, number);
            int rc = sqlite3_step(st);
            // Copied before the rewind, whose calls on the same connection could change the
            // message.
            std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
            rewind(st);
            // The step has committed the row by now. memory_ is not updated, as it is not read
            // while db_ is set.
            if (rc == SQLITE_DONE) return;
            // The value goes to memory after the salvage, so this set is the one read back.
            degrade("could not store '" + key + "': " + error);
        } else {
            degrade("could not store '" + key + "': " + sqlite3_errmsg(db_));
        }
    }
    memory_->values[key] = Value{type, text, number};
}

int32_t PreferencesStore::getInt(const std::string& key, int32_t def) const {
    auto v = read(key);
    // A stored 3000000000 gives the default rather than a cut-off number.
    return (v && v->type == Type::Int && fitsInt32(v->number)) ? int32_t(v->number) : def;
}

float PreferencesStore::getFloat(const std::string& key, float def) const {
    auto v = read(key);
    return (v && v->type == Type::Float) ? float(v->number) : def;
}

std::string PreferencesStore::getString(const std::string& key, const std::string& def) const {
    auto v = read(key);
    return (v && v->type == Type::String) ? v->text : def;
}

void PreferencesStore::setInt(const std::string& key, int32_t value) {
    // A double holds every 32-bit int exactly, so the detour through Value's number loses nothing.
    write(key, Type::Int, "", value);
}
void PreferencesStore::setFloat(const std::string& key, float value) {
    write(key, Type::Float, "", value);
}
void PreferencesStore::setString(const std::string& key, const std::string& value) {
    write(key, Type::String, value, 0);
}

bool PreferencesStore::hasKey(const std::string& key) const {
    // True for a value of any type, so a key can exist while getInt() still returns its default.
    return read(key).has_value();
}

void PreferencesStore::deleteKey(const std::string& key) {
    if (db_) {
        if (sqlite3_stmt* st = statement(Delete)) {
            sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
            int rc = sqlite3_step(st);
            std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
            rewind(st);
            // Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
            if (rc == SQLITE_DONE) return;
            degrade("could not delete '" + key + "': " + error);
        } else {
            degrade("could not delete '" + key + "': " + sqlite3_errmsg(db_));
        }
    }
    // After a failed delete the salvage has brought the key back into memory_; erasing it here
    // makes the delete hold for this run.
    memory_->values.erase(key);
}

void PreferencesStore::deleteKeysWithPrefix(const std::string& prefix) {
    if (prefix.empty()) return; // never everything by accident
    if (db_) {
        sqlite3_stmt* st = nullptr;
        // substr rather than LIKE: "_" and "%" in a prefix are letters, not wildcards.
        int rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE substr(key, 1, length(?1)) = ?1",
                                    -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, prefix.data(), int(prefix.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc == SQLITE_DONE) return;
        }
        degrade("could not delete the keys starting '" + prefix + "': " + sqlite3_errmsg(db_));
    }
    // In an ordered map the keys sharing a prefix lie side by side. With "aa", "ab", "abc" and
    // "b", the prefix "ab" starts at "ab", erases two keys and stops at "b".
    auto& v = memory_->values;
    for (auto it = v.lower_bound(prefix); it != v.end() && it->first.rfind(prefix, 0) == 0;)
        it = v.erase(it);
}

void PreferencesStore::deleteAll() {
    if (db_) {
        // Empties prefs only; the test write's counter stays.
        if (exec(db_, "DELETE FROM prefs")) return;
        degrade(std::string("could not delete every value: ") + sqlite3_errmsg(db_));
    }
    memory_->values.clear();
}

void Prefs::open(const std::string& path, const std::string& vfs) {
    store_.reset(); // one connection at a time on the file
    store_ = std::make_unique<PreferencesStore>(path, vfs);
    // Handlers can be set only after the constructor has run; setting them reports at once what
    // happened while opening.
    if (handler_) store_->setDegradedHandler(handler_);
    if (replacedHandler_) store_->setReplacedHandler(replacedHandler_);
}
// Passes no handlers on: a store without a file has nothing to degrade from or replace.
void Prefs::useMemory() {
    store_ = std::make_unique<PreferencesStore>("");
}
// Creates a memory store on first use. The reference is valid only until the next open() or
// useMemory(), which destroys the store.
PreferencesStore& Prefs::store() {
    if (!store_) useMemory();
    return *store_;
}
void Prefs::setDegradedHandler(PreferencesStore::DegradedHandler handler) {
    // Kept here as well, so that open() can give it to the next store.
    handler_ = std::move(handler);
    store().setDegradedHandler(handler_);
}
void Prefs::setReplacedHandler(PreferencesStore::ReplacedHandler handler) {
    replacedHandler_ = std::move(handler);
    store().setReplacedHandler(replacedHandler_);
}
