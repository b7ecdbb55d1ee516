#pragma once
#include "DataTable.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A handle on an installed database file. It never creates the file: on a path with
// no file, every query gives no table and says so in the runtime's log. The file is
// opened read-only on the first query and stays open, with the statements it ran
// prepared, until the last copy of the handle goes or close() is called; copies share
// the connection.
class SqliteDatabase {
  public:
    explicit SqliteDatabase(const std::string& path);

    // All rows of `sql`; `params` are bound in order to its '?' placeholders as text.
    // No table when the file is missing; throws SqliteError when the file cannot be
    // opened or the statement cannot be prepared or run. A failure to run closes the
    // connection, so the next query opens the file again.
    std::optional<DataTable> executeQuery(const std::string& sql,
                                          const std::vector<std::string>& params = {}) const;
    // Finalizes the statements and closes the file; the next query opens it again.
    void close() const;
    // Whether a connection is open now.
    bool isOpen() const;
    const std::string& path() const { return path_; }
    bool exists() const { return exists_; }

  private:
    struct Connection;
    std::string path_;
    bool exists_ = false;
    std::shared_ptr<std::shared_ptr<Connection>> connection_;
};
