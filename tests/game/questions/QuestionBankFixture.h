/*
 * Builds question databases on disk for tests and takes apart the semicolon-separated
 * current-question strings. Rows go through writeDatabase, which encrypts question and solution
 * and leaves the theme and wrong answers plain; installBank puts the result straight into the
 * private folder, while packageBank zips it into the package folder. SetUp must run before either,
 * since both folders hang off dataDir and the application's paths are pointed at them there.
 */
#pragma once
#include "framework/crypto/Base64.h"
#include "framework/crypto/PKCSKeyGenerator.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/QuerysBDD.h"
#include "game/state/GamePref.h"
#include "support/SpineFixture.h"
#include "support/ZipFixture.h"
#include <sqlite3.h>

// A private data folder and a package folder of their own, and small question banks
// written the way the question tool writes them: SQLite table preguntes, question and
// solution encrypted with the configured pass phrase and salt, packed as XX.rar in XX.zip.
class QuestionBankFixture : public SpineFixture {
  protected:
    // Members are ordered for short brace lists: {1, 2, "Q2", "S2"} is theme 1, difficulty 2, and
    // the rest keep their defaults. Texts are held plain here and encrypted only on writing.
    struct Row {
        int32_t temamarlune; // the table's theme number
        int32_t dificultat;
        std::string question;
        std::string solution;
        std::string tema = "theme";
        std::string wrong1 = "wrong one", wrong2 = "wrong two", wrong3 = "wrong three";
    };

    // Sets paths but creates no folder; the writing helpers create what they need, and a test that
    // wants an empty private folder makes it itself.
    void SetUp() override {
        SpineFixture::SetUp();
        privateDir = dataDir / "private";
        packageDir = dataDir / "package";
        Application::setPersistentDataPath(privateDir.string());
        Application::setPackageDataPath(packageDir.string());
    }

    // Equal plain text gives equal output, because pass phrase, salt and parameters are the same
    // on each call. Tests rely on this when they match the solucio column against encrypt("S1").
    static std::string encrypt(const std::string& plain) {
        PKCSKeyGenerator keys(AppParams::dbPassPhrase(), AppParams::dbSalt(), 20, 1);
        auto bytes = reinterpret_cast<const uint8_t*>(plain.data());
        return Base64::encode(keys.Encryptor().transformFinalBlock({bytes, plain.size()}));
    }

    static void writeDatabase(const std::filesystem::path& path, const std::vector<Row>& rows) {
        std::filesystem::create_directories(path.parent_path());
        // An older bank at this path would make CREATE TABLE fail and mix its rows with the new
        // ones.
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The trailing BEGIN keeps one transaction open across all inserts until COMMIT, so a bank
        // of hundreds of rows is not synced to disk row by row.
        sqlite3_exec(
            db,
            "CREATE TABLE preguntes (id INTEGER PRIMARY KEY, dificultat INTEGER, tema TEXT, "
            "temamarlune INTEGER, pregunta TEXT, solucio TEXT, resposta1 TEXT, "
            "resposta2 TEXT, resposta3 TEXT); BEGIN;",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO preguntes (dificultat, tema, temamarlune, pregunta, solucio, "
            "resposta1, resposta2, resposta3) VALUES (?,?,?,?,?,?,?,?)",
            -1, &st, nullptr);
        for (const auto& r : rows) {
            std::string texts[] = {
                r.tema, encrypt(r.question), encrypt(r.solution), r.wrong1, r.wrong2, r.wrong3};
            // A statement that has been stepped must be reset before SQLite accepts new bindings;
            // on the first pass this does nothing.
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, r.dificultat);
            sqlite3_bind_text(st, 2, texts[0].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, r.temamarlune);
            // texts[1], the encrypted question, goes to placeholder 4 and texts[5], the last wrong
            // answer, to placeholder 8.
            for (int i = 1; i < 6; ++i)
                sqlite3_bind_text(st, 3 + i, texts[i].c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        }
        // Finalized before the close, since sqlite3_close refuses a connection that still has
        // statements.
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    static void execSql(const std::filesystem::path& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    // Binary mode keeps the database bytes unchanged; a file that can't be opened gives an empty
    // string.
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The packaged archive raw/CODE.zip holding CODE.rar.
    void packageBank(const std::string& code, const std::vector<Row>& rows) {
        // Built outside the private and package folders, so packaging a bank never makes it look
        // installed.
        auto db = dataDir / (code + ".build.rar");
        writeDatabase(db, rows);
        std::filesystem::create_directories(packageDir / "raw");
        makeZip((packageDir / "raw" / (code + ".zip")).string(), {{code + ".rar", readFile(db)}});
        std::filesystem::remove(db);
    }

    // An installed database, as if the first question had already been asked.
    void installBank(const std::string& code, const std::vector<Row>& rows) {
        writeDatabase(privateDir / (code + ".rar"), rows);
        DataBaseAccess::saveDeleteDBB(1);
    }

    // Empty pieces are kept: "4;;;a;b;" gives six fields, the last one empty, and an empty string
    // gives one. There is no escaping, so a semicolon inside a text adds a field.
    static std::vector<std::string> fields(const std::string& current) {
        std::vector<std::string> out;
        size_t start = 0;
        while (true) {
            size_t end = current.find(';', start);
            out.push_back(current.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos) return out;
            start = end + 1;
        }
    }
    // The solution's text in a current-question string.
    static std::string solutionOf(const std::string& current) {
        // Answers sit in fields 2 to 5 and field 6 is a zero-based index among them: in
        // "3;Q;Rhine;Danube;Elbe;Vistula;1" the result is f[3], Danube. A wrong field count
        // returns a marker text, so the caller's comparison fails and shows the whole string.
        auto f = fields(current);
        if (f.size() != 7) return "<not seven fields: " + current + ">";
        return f[2 + size_t(std::stoi(f[6]))];
    }
    static std::string questionOf(const std::string& current) {
        auto f = fields(current);
        return f.size() == 7 ? f[1] : "<not seven fields: " + current + ">";
    }

    std::filesystem::path privateDir;
    std::filesystem::path packageDir;
};
