/*
 * Looks up cells by column name and converts them strictly: a value of another type throws instead
 * of being converted.
 */
#include "DataRow.h"
#include "SqliteError.h"

// The first cell of that name wins. The pointer leads into the row, so it must not outlive it.
const DataRow::Value* DataRow::get(const std::string& column) const {
    for (const auto& [name, value] : cells_)
        if (name == column) return &value;
    return nullptr;
}

std::string DataRow::getString(const std::string& column) const {
    const Value* v = get(column);
    if (!v || std::holds_alternative<std::monostate>(*v)) return "";
    if (auto* s = std::get_if<std::string>(v)) return *s;
    throw SqliteError("column '" + column + "' is not text");
}

int32_t DataRow::getInt(const std::string& column) const {
    const Value* v = get(column);
    if (!v) throw SqliteError("no column '" + column + "' in the row");
    if (auto* i = std::get_if<int32_t>(v)) return *i;
    throw SqliteError("column '" + column + "' is not an integer");
}
