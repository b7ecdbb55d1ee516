#pragma once
#include "QuestionRow.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nettle/des.h>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The game's question database written one row at a time: table preguntes, the question
// and the solution encrypted under the configured pass phrase and salt (the key derived
// once), every row in one transaction through one prepared statement. The file is a
// temporary one, written without journal or syncs: only finish() makes it whole.
class QuestionDbWriter {
  public:
    // Replaces any file at `dbPath`. Throws std::runtime_error when it cannot be created.
    explicit QuestionDbWriter(const std::string& dbPath);
    ~QuestionDbWriter();
    QuestionDbWriter(const QuestionDbWriter&) = delete;
    QuestionDbWriter& operator=(const QuestionDbWriter&) = delete;

    // Throws std::runtime_error when SQLite cannot store the row (a full disk).
    void add(const QuestionRow& row);
    // Indexes, commits and closes; the file is complete when it returns. Throws
    // std::runtime_error when it cannot be written.
    void finish();
    size_t rows() const { return rows_; }

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    void exec(const char* sql);
    // Base64 of DES-CBC with PKCS #7 padding, the inverse of
    // StringUtil::DecryptUsernamePassword.
    void encrypt(const std::string& plain, std::string& out);

    des_ctx key_{}; // set up once for the whole build, not again for every text
    std::array<uint8_t, 8> iv_{};
    std::vector<uint8_t> plain_, cipher_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3_stmt, StatementCloser> insert_;
    std::string question_, solution_; // the encrypted texts of the row being stored
    size_t rows_ = 0;
};
