#include "QuestionDbBuilder.h"
#include "QuestionSource.h"
#include "framework/config/AppParams.h"
#include "framework/crypto/Base64.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string what = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(std::string("SQLite: ") + what);
    }
}

// A fixed time stamp keeps the archives byte-identical from one build to the next.
constexpr time_t ARCHIVE_TIME = 1704067200; // 2024-01-01
} // namespace

std::string QuestionDbBuilder::encrypt(const std::string& plain) {
    // Deriving the key is most of the cost of one text; it is derived again only when
    // the pass phrase or the salt setting changed.
    struct Derived {
        std::string passPhrase;
        std::vector<uint8_t> salt;
        PKCSKeyGenerator keys;
    };
    static std::optional<Derived> derived;
    std::string passPhrase = AppParams::dbPassPhrase();
    auto saltSpan = AppParams::dbSalt();
    std::vector<uint8_t> salt(saltSpan.begin(), saltSpan.end());
    if (!derived || derived->passPhrase != passPhrase || derived->salt != salt)
        derived = Derived{passPhrase, salt, PKCSKeyGenerator(passPhrase, salt, 20, 1)};
    const PKCSKeyGenerator& keys = derived->keys;
    auto bytes = reinterpret_cast<const uint8_t*>(plain.data());
    return Base64::encode(keys.Encryptor().transformFinalBlock({bytes, plain.size()}));
}

void QuestionDbBuilder::writeDatabase(const std::vector<QuestionRow>& rows,
                                      const std::string& dbPath) {
    std::error_code ec;
    fs::remove(dbPath, ec);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(dbPath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error("Cannot create '" + dbPath +
                                 "': " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    exec(db.get(), "PRAGMA journal_mode=OFF;");
    exec(db.get(), "CREATE TABLE preguntes (id INTEGER PRIMARY KEY, dificultat INTEGER NOT NULL, "
                   "tema TEXT NOT NULL, temamarlune INTEGER NOT NULL, pregunta TEXT NOT NULL, "
                   "solucio TEXT NOT NULL, resposta1 TEXT NOT NULL, resposta2 TEXT NOT NULL, "
                   "resposta3 TEXT NOT NULL);");
    // The selection filters by table theme and difficulty.
    exec(db.get(), "CREATE INDEX preguntes_tema ON preguntes (temamarlune, dificultat);");
    exec(db.get(), "BEGIN;");
    sqlite3_stmt* rawInsert = nullptr;
    const char* sql =
        "INSERT INTO preguntes (id, dificultat, tema, temamarlune, pregunta, solucio, "
        "resposta1, resposta2, resposta3) VALUES (?,?,?,?,?,?,?,?,?);";
    if (sqlite3_prepare_v2(db.get(), sql, -1, &rawInsert, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db.get()));
    std::unique_ptr<sqlite3_stmt, StatementCloser> insert(rawInsert);

    // In id order, without a second copy of every text.
    std::vector<const QuestionRow*> sorted;
    sorted.reserve(rows.size());
    for (const auto& r : rows)
        sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (const QuestionRow* row : sorted) {
        const QuestionRow& r = *row;
        std::string texts[] = {
            r.theme, encrypt(r.question), encrypt(r.solution), r.wrong1, r.wrong2, r.wrong3};
        sqlite3_reset(insert.get());
        sqlite3_bind_int(insert.get(), 1, r.id);
        sqlite3_bind_int(insert.get(), 2, r.difficulty);
        sqlite3_bind_text(insert.get(), 3, texts[0].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.get(), 4, QuestionSource::tableTheme(r.tema));
        for (int i = 1; i < 6; ++i)
            sqlite3_bind_text(insert.get(), 4 + i, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw std::runtime_error("Cannot store question " + std::to_string(r.id) + ": " +
                                     sqlite3_errmsg(db.get()));
    }
    exec(db.get(), "COMMIT;");
}

void QuestionDbBuilder::writeArchive(const std::string& dbPath, const std::string& entryName,
                                     const std::string& zipPath) {
    std::string partial = zipPath + ".part";
    std::error_code ec;
    fs::remove(partial, ec);
    int code = 0;
    zip_t* za = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) throw std::runtime_error("Cannot create '" + partial + "'");
    auto abandon = [&](const std::string& what) {
        zip_discard(za);
        fs::remove(partial, ec);
        throw std::runtime_error(what);
    };
    zip_source_t* source = zip_source_file(za, dbPath.c_str(), 0, -1);
    if (!source) abandon("Cannot read '" + dbPath + "': " + zip_strerror(za));
    zip_int64_t index =
        zip_file_add(za, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        abandon("Cannot add '" + entryName + "': " + zip_strerror(za));
    }
    zip_file_set_mtime(za, zip_uint64_t(index), ARCHIVE_TIME, 0);
    zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (0100644u) << 16);
    if (zip_close(za) != 0) abandon("Cannot write '" + partial + "': " + zip_strerror(za));
    fs::rename(partial, zipPath, ec);
    if (ec) throw std::runtime_error("Cannot move '" + partial + "' to '" + zipPath + "'");
}

std::string QuestionDbBuilder::build(const std::vector<QuestionRow>& rows, const std::string& code,
                                     const std::string& outDir) {
    fs::create_directories(outDir);
    std::string db = outDir + "/" + code + ".rar.part";
    std::string zip = outDir + "/" + code + ".zip";
    try {
        writeDatabase(rows, db);
        writeArchive(db, code + ".rar", zip);
    } catch (...) {
        std::error_code ec;
        fs::remove(db, ec);
        throw;
    }
    fs::remove(db);
    return zip;
}
