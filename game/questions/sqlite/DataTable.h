#pragma once
#include "DataRow.h"
#include <vector>

// The rows of one query, in result order.
class DataTable {
  public:
    std::vector<DataRow> rows;
    // Throws SqliteError when the query gave no row.
    const DataRow& first() const;
};
