#pragma once
#include <map>
#include <optional>
#include <string>

// The game's optional settings: a key=value file "marlune.conf" in the private data
// folder, and the environment, which wins over the file (MARLUNE_ followed by the key
// in upper case: "db_salt" is MARLUNE_DB_SALT). A missing file means "use the
// defaults"; lines that are not key=value are reported and skipped. The file is read
// once, at first use; values keep surrounding spaces trimmed.
class GameConfig {
  public:
    static constexpr const char* FILE_NAME = "marlune.conf";

    // The value of `key`, or `def` when neither the environment nor the file sets it.
    static std::string get(const std::string& key, const std::string& def);
    static std::optional<std::string> find(const std::string& key);
    // Reads the given file instead of the one in the private data folder (the question
    // tool's --config). Returns false, with the reason logged, when it cannot be read.
    static bool load(const std::string& path);
    static std::string envName(const std::string& key);

    static void resetForTests();

  private:
    static void ensureLoaded();
    static bool readFile(const std::string& path, bool mustExist);
    static inline bool loaded_ = false;
    static inline std::map<std::string, std::string> values_;
};
