#include "PreferencesStore.h"
#include "../log/Log.h"
#include <map>
#include <sqlite3.h>

struct PreferencesStore::Memory {
    std::map<std::string, Value> values;
};

namespace {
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
    return v >= -2147483648.0 && v <= 2147483647.0;
}
} // namespace

PreferencesStore::PreferencesStore(const std::string& path) : path_(path) {
    memory_ = std::make_unique<Memory>();
    if (path.empty()) return;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::error("Preferences: cannot open '" + path + "': " + sqlite3_errmsg(db_) +
                   "; settings are kept in memory for this run.");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with synchronous=FULL: a set that returned survives a kill or a power loss.
    bool ok = exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=FULL") &&
              exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER "
                        "NOT NULL, value)") &&
              exec(db_, "SELECT count(*) FROM prefs");
    if (!ok) {
        Log::error("Preferences: '" + path +
                   "' is not a readable preferences file; settings are kept in memory for this "
                   "run and the file is left untouched.");
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

PreferencesStore::~PreferencesStore() {
    if (db_) sqlite3_close(db_);
}

std::optional<PreferencesStore::Value> PreferencesStore::read(const std::string& key) const {
    if (!db_) {
        auto it = memory_->values.find(key);
        if (it == memory_->values.end()) return std::nullopt;
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &st, nullptr) !=
        SQLITE_OK) {
        Log::error(std::string("Preferences: read failed: ") + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<Value> out;
    if (sqlite3_step(st) == SQLITE_ROW) {
        Value v;
        v.type = Type(sqlite3_column_int(st, 0));
        v.number = sqlite3_column_double(st, 1);
        const unsigned char* t = sqlite3_column_text(st, 1);
        v.text =
            t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 1)) : "";
        out = v;
    }
    sqlite3_finalize(st);
    return out;
}

void PreferencesStore::write(const std::string& key, Type type, const std::string& text,
                             double number) {
    if (!db_) {
        memory_->values[key] = Value{type, text, number};
        return;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           -1, &st, nullptr) != SQLITE_OK) {
        Log::error(std::string("Preferences: write failed: ") + sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, int(type));
    if (type == Type::String)
        sqlite3_bind_text(st, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
    else if (type == Type::Int)
        sqlite3_bind_int64(st, 3, sqlite3_int64(number));
    else
        sqlite3_bind_double(st, 3, number);
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::error("Preferences: could not store '" + key + "': " + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

int32_t PreferencesStore::getInt(const std::string& key, int32_t def) const {
    auto v = read(key);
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
    write(key, Type::Int, "", value);
}
void PreferencesStore::setFloat(const std::string& key, float value) {
    write(key, Type::Float, "", value);
}
void PreferencesStore::setString(const std::string& key, const std::string& value) {
    write(key, Type::String, value, 0);
}

bool PreferencesStore::hasKey(const std::string& key) const {
    return read(key).has_value();
}

void PreferencesStore::deleteKey(const std::string& key) {
    if (!db_) {
        memory_->values.erase(key);
        return;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

void PreferencesStore::deleteAll() {
    if (!db_)
        memory_->values.clear();
    else
        exec(db_, "DELETE FROM prefs");
}

void Prefs::open(const std::string& path) {
    store_ = std::make_unique<PreferencesStore>(path);
}
void Prefs::useMemory() {
    store_ = std::make_unique<PreferencesStore>("");
}
PreferencesStore& Prefs::store() {
    if (!store_) useMemory();
    return *store_;
}
