#pragma once
#include <map>
#include <optional>
#include <string>

// The game's optional settings: a key=value file "marlune.conf" in the private data
// folder, and the environment, which wins over the file (MARLUNE_ followed by the key
// in upper case: "db_salt" is MARLUNE_DB_SALT). A missing file means "use the
// defaults"; lines that are not key=value are reported and skipped. The file is read
// once, at first use; values keep surrounding spaces trimmed. Only a regular file of at
// most MAX_FILE_BYTES is read, without blocking: a link to a device or a pipe in its
// place is reported and ignored.
class GameConfig {
  public:
    static constexpr const char* FILE_NAME = "marlune.conf";
    static constexpr long MAX_FILE_BYTES = 64 * 1024;

    // The value of `key`, or `def` when neither the environment nor the file sets it.
    static std::string get(const std::string& key, const std::string& def);
    static std::optional<std::string> find(const std::string& key);
    // Reads the given file instead of the one in the private data folder (the question
    // tool's --config). Returns false, with the reason logged, when it cannot be read.
    static bool load(const std::string& path);
    static std::string envName(const std::string& key);
    // Sets `key` for this run over the environment and the file (command-line options).
    static void set(const std::string& key, const std::string& value);
    // A yes/no setting: 1, true, yes, on or 0, false, no, off; anything else is `def`.
    static bool flag(const std::string& key, bool def);
    // "debug" (MARLUNE_DEBUG, --debug): the debug log, right answers included. Off in a
    // normal run, so the log gives nothing away.
    static bool isDebug() { return flag("debug", false); }

    static void resetForTests();

  private:
    static void ensureLoaded();
    static bool readFile(const std::string& path, bool mustExist);
    static inline bool loaded_ = false;
    static inline std::map<std::string, std::string> values_;
    static inline std::map<std::string, std::string> overrides_;
};
