/*
 * Runs read-only SQLite queries and copies their results into a DataTable. The file is opened by
 * the first query and stays open, with its prepared statements, until close() or a failed read
 * empties the shared slot; the next query then opens it again. A missing file gives no table,
 * while SQLite errors are thrown as SqliteError.
 */
#include "SqliteDatabase.h"
#include "SqliteError.h"
#include "engine/log/Log.h"
#include <algorithm>
#include <filesystem>
#include <sqlite3.h>
#include <utility>

namespace {
// A bank is read with a handful of query texts (level band, theme, used solutions);
// more than this many distinct texts drop the least recently used.
constexpr size_t MAX_STATEMENTS = 32;
} // namespace

// Owns the database handle and the statements prepared on it, so dropping the last reference
// releases both.
struct SqliteDatabase::Connection {
    sqlite3* db = nullptr;
    // Most recently used first.
    std::vector<std::pair<std::string, sqlite3_stmt*>> statements;

    ~Connection() {
        // Every statement is finalized before the connection closes.
        for (auto& entry : statements)
            sqlite3_finalize(entry.second);
        statements.clear();
        if (db) sqlite3_close_v2(db);
    }

    // Returns the kept statement for exactly this text or prepares a new one. The connection keeps
    // ownership: callers reset the statement and never finalize it.
    sqlite3_stmt* prepare(const std::string& sql) {
        auto it = std::find_if(statements.begin(), statements.end(),
                               [&](const auto& entry) { return entry.first == sql; });
        if (it != statements.end()) {
            // Moves the hit to the front and shifts the others back by one: with A, B, C kept,
            // asking for C gives C, A, B.
            std::rotate(statements.begin(), it, it + 1);
            return statements.front().second;
        }
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr);
        // SQLite reports success with a null statement for text that holds no SQL, hence the
        // second test.
        if (rc != SQLITE_OK || !statement) {
            sqlite3_finalize(statement);
            throw SqliteError("Cannot prepare \"" + sql + "\": " + sqlite3_errmsg(db));
        }
        // Room is made only after the new text has compiled, so a faulty query pushes nothing out.
        if (statements.size() >= MAX_STATEMENTS) {
            sqlite3_finalize(statements.back().second);
            statements.pop_back();
        }
        statements.insert(statements.begin(), {sql, statement});
        return statement;
    }
};

// The outer pointer is a slot that starts empty; const methods can fill or clear it, and whoever
// shares it sees the change. Whether the file exists is settled here, so a file installed later
// needs a new handle.
SqliteDatabase::SqliteDatabase(const std::string& path)
    : connection_(std::make_shared<std::shared_ptr<Connection>>()) {
    std::error_code ec;
    path_ = std::filesystem::absolute(path, ec).string();
    if (ec) path_ = path;
    exists_ = std::filesystem::is_regular_file(path_, ec);
}

void SqliteDatabase::close() const {
    connection_->reset();
}

bool SqliteDatabase::isOpen() const {
    return *connection_ != nullptr;
}

std::optional<DataTable>
SqliteDatabase::executeQuery(const std::string& sql, const std::vector<std::string>& params) const {
    if (!exists_) {
        Log::error("No database file at '" + path_ + "': the query gives no table");
        return std::nullopt;
    }
    if (!*connection_) {
        // Held locally until the open succeeds: on failure its destructor closes the handle and
        // the slot stays empty for another try.
        auto opened = std::make_shared<Connection>();
        int rc = sqlite3_open_v2(path_.c_str(), &opened->db, SQLITE_OPEN_READONLY, nullptr);
        if (opened->db) sqlite3_busy_timeout(opened->db, 2000); // an install may hold the file
        if (rc != SQLITE_OK)
            throw SqliteError("Cannot open the database '" + path_ + "': " +
                              (opened->db ? sqlite3_errmsg(opened->db) : sqlite3_errstr(rc)));
        *connection_ = std::move(opened);
    }
    // Held here too: a close() while the rows are read leaves this query its connection.
    std::shared_ptr<Connection> connection = *connection_;
    sqlite3* db = connection->db;
    sqlite3_stmt* statement = connection->prepare(sql);
    // The statement goes back unbound and reset whatever happens, so the file holds no
    // read lock between queries.
    struct Rewind {
        // Declared after the local connection and so destroyed before it, while the statement is
        // still valid.
        sqlite3_stmt* statement;
        ~Rewind() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } rewind{statement};
    // SQLite counts parameters from 1, and SQLITE_TRANSIENT makes it copy each text.
    for (size_t i = 0; i < params.size(); ++i)
        if (sqlite3_bind_text(statement, int(i + 1), params[i].data(), int(params[i].size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            throw SqliteError("Cannot bind parameter " + std::to_string(i + 1) + ": " +
                              sqlite3_errmsg(db));

    DataTable table;
    int columns = sqlite3_column_count(statement);
    std::vector<std::string> names;
    names.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        names.emplace_back(sqlite3_column_name(statement, c));
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        DataRow row;
        for (int c = 0; c < columns; ++c) {
            const std::string& name = names[size_t(c)];
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row.add(name, static_cast<int32_t>(sqlite3_column_int(statement, c)));
                break;
            case SQLITE_FLOAT:
                row.add(name, sqlite3_column_double(statement, c));
                break;
            case SQLITE_TEXT: {
                // The text is fetched before its length, since fetching may convert the value and
                // change the byte count.
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                if (!text) text = "";
                row.add(name, std::string(text, size_t(sqlite3_column_bytes(statement, c))));
                break;
            }
            case SQLITE_BLOB: {
                auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(statement, c));
                int n = sqlite3_column_bytes(statement, c);
                row.add(name, std::vector<uint8_t>(blob, blob + n));
                break;
            }
            default:
                row.add(name, std::monostate{});
                break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    // Any end other than SQLITE_DONE is an error, and the rows read so far are discarded.
    if (rc != SQLITE_DONE) {
        std::string message = "Cannot run \"" + sql + "\": " + sqlite3_errmsg(db);
        // A file that fails to read (damaged, replaced) is opened afresh next time.
        if (connection_->get() == connection.get()) connection_->reset();
        throw SqliteError(message);
    }
    return table;
}
