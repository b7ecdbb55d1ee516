#pragma once
#include "DataTable.h"
#include <optional>
#include <string>
#include <vector>

// A handle on an installed database file. It never creates the file: on a path with
// no file, every query gives no table and says so in the runtime's log. Each query
// opens the file read-only, runs and closes it again, so no connection outlives it.
class SqliteDatabase {
  public:
    explicit SqliteDatabase(const std::string& path);

    // All rows of `sql`; `params` are bound in order to its '?' placeholders as text.
    // No table when the file is missing; throws SqliteError when the file cannot be
    // opened or the statement cannot be prepared or run.
    std::optional<DataTable> executeQuery(const std::string& sql,
                                          const std::vector<std::string>& params = {}) const;
    const std::string& path() const { return path_; }
    bool exists() const { return exists_; }

  private:
    std::string path_;
    bool exists_ = false;
};
