#pragma once
#include <stdexcept>

// A database that cannot be opened, a statement that cannot be prepared or run, or a
// column that is not of the type asked for.
class SqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
