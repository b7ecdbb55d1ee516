#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One result row, values by column name: INTEGER as a 32-bit int, REAL as double, TEXT
// as string, BLOB as bytes, NULL as monostate.
class DataRow {
  public:
    using Value = std::variant<std::monostate, int32_t, double, std::string, std::vector<uint8_t>>;

    void add(std::string column, Value value) {
        cells_.emplace_back(std::move(column), std::move(value));
    }
    // Nullptr when the row has no such column.
    const Value* get(const std::string& column) const;
    // TEXT as it is, NULL or a missing column as ""; throws SqliteError for other types.
    std::string getString(const std::string& column) const;
    // INTEGER only; throws SqliteError for NULL, a missing column or other types.
    int32_t getInt(const std::string& column) const;
    size_t size() const { return cells_.size(); }

  private:
    std::vector<std::pair<std::string, Value>> cells_;
};
