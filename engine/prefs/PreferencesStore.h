#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// Key-value preferences in an SQLite file: 32-bit ints, floats and strings. Every set
// is one small transaction committed with synchronous=FULL before it returns, so a
// crash or a kill loses nothing that was set. A value stored under another type reads
// as the default.
//
// A file that cannot be written (read-only, a full disk, an unusable shared-memory
// file), found by a test write at open or by any failed write later, must not freeze
// the game on values it can no longer change: the store copies every value it can
// still read into memory and goes on there for the run, so later sets read back. It
// says so once, in the log and through the degraded handler, which the game turns
// into a notice for the player.
//
// A file SQLite reports as damaged (not a database, corrupt pages) is moved aside with
// the date in its name and a fresh file is started; that is logged and reported once
// through the replaced handler.
class PreferencesStore {
  public:
    using DegradedHandler = std::function<void(const std::string& why)>;
    using ReplacedHandler = std::function<void(const std::string& keptAs)>;

    // `vfs` names the SQLite VFS the file is opened through; empty is SQLite's own.
    explicit PreferencesStore(const std::string& path, const std::string& vfs = "");
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int32_t getInt(const std::string& key, int32_t def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    // Deletes every key that starts with `prefix` (taken literally, no wildcards).
    void deleteKeysWithPrefix(const std::string& prefix);
    void deleteAll();
    bool isPersistent() const { return db_ != nullptr; }
    // The file was meant to hold the values but cannot: they live in memory until exit.
    bool isDegraded() const { return degraded_; }
    // Called once when the store falls back to memory; at once when it already has.
    void setDegradedHandler(DegradedHandler handler);
    const std::string& path() const { return path_; }
    // Where a damaged file found at open was moved; empty when there was none.
    const std::string& replacedAs() const { return replacedAs_; }
    // Called when a damaged file was set aside; at once when that already happened.
    void setReplacedHandler(ReplacedHandler handler);

    // A value as it is stored, whatever its type: for tools that show it as it is (the
    // headless script's pref command). An int read from the file may not fit 32 bits.
    enum class Type { Int = 1, Float = 2, String = 3 };
    struct Value {
        Type type;
        std::string text; // of a string
        double number;    // of an int or a float
    };
    std::optional<Value> value(const std::string& key) const { return read(key); }
    // Hears every set before it is stored, whether or not the file takes it: the store
    // fault tests tell a value the game set from one the file made up.
    using WriteObserver = std::function<void(const std::string& key, const Value& value)>;
    void setWriteObserver(WriteObserver observer) { onWrite_ = std::move(observer); }

  private:
    std::optional<Value> read(const std::string& key) const;
    void write(const std::string& key, Type type, const std::string& text, double number);
    bool openFile();
    bool probeWrite();
    bool replaceDamaged();
    // Moves to memory with whatever the file still yields; `why` goes to the log.
    void degrade(const std::string& why) const;
    bool copyRows(sqlite3* db) const;
    void salvage() const;
    // The statements every get, set and delete runs, prepared once per connection and
    // finalized before it closes.
    enum Statement { Read, Write, Delete, STATEMENT_COUNT };
    sqlite3_stmt* statement(Statement which) const;
    void closeFile() const;

    mutable sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* statements_[STATEMENT_COUNT] = {};
    std::string path_;
    std::string vfs_;
    struct Memory;
    std::unique_ptr<Memory> memory_; // used when there is no usable file
    mutable bool degraded_ = false;
    DegradedHandler onDegraded_;
    std::string replacedAs_;
    ReplacedHandler onReplaced_;
    WriteObserver onWrite_;
};

// The process-wide store the game uses. Opened by the front end on the private data
// folder; before that (and in tests that never open a file) it lives in memory.
class Prefs {
  public:
    static void open(const std::string& path, const std::string& vfs = "");
    static void useMemory();
    static PreferencesStore& store();
    // Hears when the process-wide store falls back to memory, for this store and for
    // every store opened later (at once when the current one already has).
    static void setDegradedHandler(PreferencesStore::DegradedHandler handler);
    // The same for a damaged file set aside at open.
    static void setReplacedHandler(PreferencesStore::ReplacedHandler handler);

    static int32_t getInt(const std::string& key, int32_t def = 0) {
        return store().getInt(key, def);
    }
    static float getFloat(const std::string& key, float def = 0) {
        return store().getFloat(key, def);
    }
    static std::string getString(const std::string& key, const std::string& def = "") {
        return store().getString(key, def);
    }
    static void setInt(const std::string& key, int32_t v) { store().setInt(key, v); }
    static void setFloat(const std::string& key, float v) { store().setFloat(key, v); }
    static void setString(const std::string& key, const std::string& v) {
        store().setString(key, v);
    }
    static bool hasKey(const std::string& key) { return store().hasKey(key); }
    static void deleteKey(const std::string& key) { store().deleteKey(key); }
    static void deleteKeysWithPrefix(const std::string& prefix) {
        store().deleteKeysWithPrefix(prefix);
    }
    static void deleteAll() { store().deleteAll(); }

  private:
    static inline std::unique_ptr<PreferencesStore> store_;
    static inline PreferencesStore::DegradedHandler handler_;
    static inline PreferencesStore::ReplacedHandler replacedHandler_;
};
