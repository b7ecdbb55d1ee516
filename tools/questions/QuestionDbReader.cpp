/*
 * Loads a built question database into QuestionRow values, from the database itself or from the
 * archive around it. read() picks the route by file extension, has the game's own check run on the
 * database, and passes the path to readDatabase(), which decrypts the texts. For an archive, a
 * TempFolder holds the unpacked file until the rows have been copied out.
 */
#include "QuestionDbReader.h"
#include "QuestionSource.h"
#include "framework/util/StringUtil.h"
#include "framework/util/ZipExtractor.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/sqlite/SqliteDatabase.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Removes the temporary folder whatever happens.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) throw std::runtime_error("No temporary folder: " + ec.message());
        std::string pattern = (base / "marlune-questions-XXXXXX").string();
        // mkdtemp() replaces the X's in place, so the path is taken from pattern only afterwards.
        // If this throws, the destructor does not run, and there is no folder to remove.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot create a temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::vector<QuestionRow> readDatabase(const std::string& dbPath) {
    SqliteDatabase db(dbPath);
    auto table = db.executeQuery("select * from preguntes ORDER BY id;");
    if (!table) throw std::runtime_error("No database at '" + dbPath + "'");
    std::vector<QuestionRow> rows;
    for (const auto& r : table->rows) {
        QuestionRow q;
        const auto* id = r.get("id");
        // An id that is absent or not held as a 32-bit integer becomes 0.
        q.id = id && std::holds_alternative<int32_t>(*id) ? std::get<int32_t>(*id) : 0;
        q.theme = r.getString("tema");
        q.tema = QuestionSource::tableTheme(r.getInt("temamarlune"));
        q.difficulty = r.getInt("dificultat");
        // Only the question and the solution are stored encrypted; the wrong answers are read as
        // they are. This must match QuestionDbWriter::add().
        q.question = StringUtil::DecryptUsernamePassword(r.getString("pregunta"));
        q.solution = StringUtil::DecryptUsernamePassword(r.getString("solucio"));
        q.wrong1 = r.getString("resposta1");
        q.wrong2 = r.getString("resposta2");
        q.wrong3 = r.getString("resposta3");
        rows.push_back(q);
    }
    return rows;
}
} // namespace

std::vector<QuestionRow> QuestionDbReader::read(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error("'" + path + "' is not a file");
    // The extension must match exactly, in lower case; anything else is treated as the database
    // itself.
    if (fs::path(path).extension() != ".zip") {
        DataBaseAccess::checkQuestionDatabase(path);
        return readDatabase(path);
    }
    // The game's own rules: only XX.rar out of XX.zip, within the same limits, and only
    // when it is a question database.
    std::string entry = fs::path(path).stem().string() + ".rar";
    // Must outlive readDatabase() below: the folder goes when read() returns, after the rows are
    // complete and the database is closed.
    TempFolder folder;
    ZipExtractor::unzip(
        path, folder.path.string(), entry, DataBaseAccess::ARCHIVE_LIMITS,
        [](const std::string& temp) { DataBaseAccess::checkQuestionDatabase(temp); });
    return readDatabase((folder.path / entry).string());
}
