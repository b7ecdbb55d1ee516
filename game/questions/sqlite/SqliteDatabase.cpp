#include "SqliteDatabase.h"
#include "SqliteError.h"
#include "engine/log/Log.h"
#include <filesystem>
#include <memory>
#include <sqlite3.h>

namespace {
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
    std::error_code ec;
    path_ = std::filesystem::absolute(path, ec).string();
    if (ec) path_ = path;
    exists_ = std::filesystem::is_regular_file(path_, ec);
}

std::optional<DataTable>
SqliteDatabase::executeQuery(const std::string& sql, const std::vector<std::string>& params) const {
    if (!exists_) {
        Log::error("No database file at '" + path_ + "': the query gives no table");
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (raw) sqlite3_busy_timeout(raw, 2000); // an install may hold the file for a moment
    if (rc != SQLITE_OK)
        throw SqliteError("Cannot open the database '" + path_ +
                          "': " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));

    sqlite3_stmt* rawStatement = nullptr;
    rc = sqlite3_prepare_v2(db.get(), sql.c_str(), int(sql.size()), &rawStatement, nullptr);
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(rawStatement);
    if (rc != SQLITE_OK || !statement)
        throw SqliteError("Cannot prepare \"" + sql + "\": " + sqlite3_errmsg(db.get()));
    for (size_t i = 0; i < params.size(); ++i)
        if (sqlite3_bind_text(statement.get(), int(i + 1), params[i].data(), int(params[i].size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            throw SqliteError("Cannot bind parameter " + std::to_string(i + 1) + ": " +
                              sqlite3_errmsg(db.get()));

    DataTable table;
    int columns = sqlite3_column_count(statement.get());
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        DataRow row;
        for (int c = 0; c < columns; ++c) {
            std::string name = sqlite3_column_name(statement.get(), c);
            switch (sqlite3_column_type(statement.get(), c)) {
            case SQLITE_INTEGER:
                row.add(name, static_cast<int32_t>(sqlite3_column_int(statement.get(), c)));
                break;
            case SQLITE_FLOAT:
                row.add(name, sqlite3_column_double(statement.get(), c));
                break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
                if (!text) text = "";
                row.add(name, std::string(text, size_t(sqlite3_column_bytes(statement.get(), c))));
                break;
            }
            case SQLITE_BLOB: {
                auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(statement.get(), c));
                int n = sqlite3_column_bytes(statement.get(), c);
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
    if (rc != SQLITE_DONE)
        throw SqliteError("Cannot run \"" + sql + "\": " + sqlite3_errmsg(db.get()));
    return table;
}
