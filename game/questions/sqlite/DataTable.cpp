/*
 * Gives the first row, or throws when there is none.
 */
#include "DataTable.h"
#include "SqliteError.h"

const DataRow& DataTable::first() const {
    if (rows.empty()) throw SqliteError("the query returned no row");
    return rows.front();
}
