/*
 * Writes question rows into a new SQLite file, encrypting two of the texts on the way. The
 * constructor derives the key, creates the table, opens the transaction and prepares the insert;
 * add() then runs that one statement per row, and finish() indexes, commits and closes. The
 * insert_ pointer doubles as the state: once finish() has reset it, both add() and a second
 * finish() throw std::logic_error.
 */
#include "QuestionDbWriter.h"
#include "QuestionSource.h"
#include "framework/config/AppParams.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include <filesystem>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {
// Nettle's CBC function passes the context as const void*, while des_encrypt() takes a typed one;
// this adapter avoids casting the function pointer.
void encryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The texts outlive the step that reads them: no copy.
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
}
} // namespace

// Unlike sqlite3_close(), sqlite3_close_v2() also accepts a connection with unfinalized
// statements, which suits cleanup after an exception.
void QuestionDbWriter::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void QuestionDbWriter::StatementCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

QuestionDbWriter::QuestionDbWriter(const std::string& dbPath) {
    PKCSKeyGenerator keys(AppParams::dbPassPhrase(), AppParams::dbSalt(), 20, 1);
    // A weak key is still the key the game decrypts with: the check is left aside.
    (void)des_set_key(&key_, keys.Key().data());
    iv_ = keys.IV();
    std::error_code ec;
    // A file left from before would already hold the table, and CREATE TABLE would fail.
    std::filesystem::remove(dbPath, ec);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(dbPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is checked, because SQLite usually hands out a handle even when opening
    // fails, and it must be closed too.
    db_.reset(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error("Cannot create '" + dbPath +
                                 "': " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    // Built once and packed at once: a crash leaves only a file nobody reads.
    exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    exec("CREATE TABLE preguntes (id INTEGER PRIMARY KEY, dificultat INTEGER NOT NULL, "
         "tema TEXT NOT NULL, temamarlune INTEGER NOT NULL, pregunta TEXT NOT NULL, "
         "solucio TEXT NOT NULL, resposta1 TEXT NOT NULL, resposta2 TEXT NOT NULL, "
         "resposta3 TEXT NOT NULL);");
    exec("BEGIN;");
    sqlite3_stmt* statement = nullptr;
    const char* sql =
        "INSERT INTO preguntes (id, dificultat, tema, temamarlune, pregunta, solucio, "
        "resposta1, resposta2, resposta3) VALUES (?,?,?,?,?,?,?,?,?);";
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_.get()));
    insert_.reset(statement);
}

// insert_ is declared after db_ and so is destroyed first: the statement is finalized before its
// connection closes. Without finish() nothing commits the transaction.
QuestionDbWriter::~QuestionDbWriter() = default;

void QuestionDbWriter::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, since the message belongs to SQLite and is freed on the next line.
        std::string what = message ? message : sqlite3_errmsg(db_.get());
        sqlite3_free(message);
        throw std::runtime_error("SQLite: " + what);
    }
}

void QuestionDbWriter::encrypt(const std::string& plain, std::string& out) {
    // There is always padding, from 1 to 8 bytes, each holding the pad length: 5 bytes of text get
    // three bytes of 3, and 8 bytes get eight of 8. An empty text becomes one full block.
    size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    plain_.assign(plain.begin(), plain.end());
    plain_.insert(plain_.end(), pad, uint8_t(pad));
    cipher_.resize(plain_.size());
    // Starting each text from the same iv_ lets it be decrypted on its own, whatever was encrypted
    // before it.
    std::array<uint8_t, 8> iv = iv_; // CBC moves it along
    cbc_encrypt(&key_, encryptBlocks, DES_BLOCK_SIZE, iv.data(), plain_.size(), cipher_.data(),
                plain_.data());
    // Base64 turns each 3 bytes, or part of them, into 4 characters: 8 cipher bytes give 12, 16
    // give 24.
    out.resize(BASE64_ENCODE_RAW_LENGTH(cipher_.size()));
    base64_encode_raw(out.data(), cipher_.size(), cipher_.data());
}

void QuestionDbWriter::add(const QuestionRow& r) {
    if (!insert_) throw std::logic_error("the question database is already finished");
    // The results stay in members, not locals that end early, because bindText() passes SQLite
    // only a pointer.
    encrypt(r.question, question_);
    encrypt(r.solution, solution_);
    sqlite3_stmt* s = insert_.get();
    sqlite3_bind_int(s, 1, r.id);
    sqlite3_bind_int(s, 2, r.difficulty);
    bindText(s, 3, r.theme);
    sqlite3_bind_int(s, 4, QuestionSource::tableTheme(r.tema));
    bindText(s, 5, question_);
    bindText(s, 6, solution_);
    bindText(s, 7, r.wrong1);
    bindText(s, 8, r.wrong2);
    bindText(s, 9, r.wrong3);
    int rc = sqlite3_step(s);
    // The error text is copied before the reset, as later SQLite calls may change it. The reset
    // comes before the throw, so the statement is ready for another row either way.
    std::string what = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_.get());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s); // the row's texts are gone once this returns
    if (rc != SQLITE_DONE)
        throw std::runtime_error("Cannot store question " + std::to_string(r.id) + ": " + what);
    ++rows_;
}

void QuestionDbWriter::finish() {
    if (!insert_) throw std::logic_error("the question database is already finished");
    // Finalized first, because sqlite3_close() below refuses a connection that still has a
    // statement.
    insert_.reset();
    // The selection filters by table theme and difficulty. An index made once over every
    // row is smaller, and quicker to make, than one grown row by row.
    exec("CREATE INDEX preguntes_tema ON preguntes (temamarlune, dificultat);");
    exec("COMMIT;");
    // Released so that DbCloser cannot close it a second time. The plain sqlite3_close() reports a
    // failure, and the handle then stays valid for the error text and sqlite3_close_v2().
    sqlite3* db = db_.release();
    if (sqlite3_close(db) != SQLITE_OK) {
        std::string what = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        throw std::runtime_error("Cannot close the question database: " + what);
    }
}
