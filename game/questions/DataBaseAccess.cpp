#include "DataBaseAccess.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/web/WebRequest.h"
#include "framework/config/AppParams.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/util/ZipExtractor.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// A local path as the path part of a file:// URL.
std::string fileUrlPath(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}
// What tells one file under a path from another: a file replaced under the same name
// (an install renames a new one over it) has another inode while the old one is open,
// and a file written over in place has another size or time.
struct FileIdentity {
    bool present = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0;

    static FileIdentity of(const std::string& path) {
        FileIdentity id;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return id;
        id.present = true;
        id.device = uint64_t(st.st_dev);
        id.inode = uint64_t(st.st_ino);
        id.size = uint64_t(st.st_size);
        id.modified = int64_t(st.st_mtime);
#ifdef __linux__
        id.modified = id.modified * 1000000000 + st.st_mtim.tv_nsec;
#endif
        return id;
    }
    bool operator==(const FileIdentity&) const = default;
};

// The connection kept between questions, and which file it is on.
struct OpenBank {
    std::string path;
    FileIdentity identity;
    std::optional<SqliteDatabase> database;
};

OpenBank& openBank() {
    static OpenBank bank;
    return bank;
}
} // namespace

void DataBaseAccess::closeConnection() {
    OpenBank& bank = openBank();
    if (bank.database) bank.database->close();
    bank.database.reset();
    bank.identity = {};
    bank.path.clear();
}

std::string DataBaseAccess::getName() {
    std::string code = Idioma::getIdioma();
    // The code comes from the preferences and names files in the data folder: a value
    // with anything but letters, digits, '-' or '_' could reach outside it.
    bool safe = !code.empty();
    for (unsigned char c : code)
        safe = safe && c < 0x80 && (std::isalnum(c) || c == '-' || c == '_');
    if (!safe) {
        Logs::warn("Language code '" + code + "' cannot name a database; using '" +
                   Idioma::DEFAULT_IDIOMA + "'");
        code = Idioma::DEFAULT_IDIOMA;
    }
    for (char& c : code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Not every interface language ships a question bank. Where the package is a folder
    // we can look into, a language without one plays the English questions rather than
    // none at all.
    if (code != "EN" && !hasBank(code) && hasBank("EN")) return "EN";
    return code;
}

// Every file test here uses the error_code forms: a data folder that cannot be searched,
// a path too long or a looping link are answers ("not there"), never exceptions.
bool DataBaseAccess::hasBank(const std::string& code) {
    std::error_code ec;
    if (fs::is_regular_file(Application::persistentDataPath() + "/" + code + ".rar", ec))
        return true;
    // An Android package cannot be looked into without reading it: assume the bank is there.
    if (Application::platform() == RuntimePlatform::AndroidPlayer) return true;
    std::string archive = Application::isEditor()
                              ? "Assets/StreamingAssets/" + code + ".zip"
                              : Application::packageDataPath() + "/raw/" + code + ".zip";
    return fs::is_regular_file(archive, ec);
}

std::string DataBaseAccess::getDBName() {
    return getName() + ".rar";
}

std::string DataBaseAccess::getDBNameZip() {
    return getName() + ".zip";
}

std::string DataBaseAccess::getDBInstallPath() {
    return Application::persistentDataPath() + "/" + getDBName();
}

std::string DataBaseAccess::getDBInstallPathZip() {
    return Application::persistentDataPath() + "/" + getDBNameZip();
}

bool DataBaseAccess::isDeleteBDD() {
    return Prefs::getInt(AppParams::deleteDBB, 0) == 0;
}

void DataBaseAccess::saveDeleteDBB(int32_t isDelete) {
    Prefs::setInt(AppParams::deleteDBB, isDelete);
}

void DataBaseAccess::deleteDB() {
    if (!isDeleteBDD()) return;
    try {
        std::string path = getDBInstallPath();
        closeConnection();
        std::error_code ec;
        fs::remove(path, ec); // a missing file is no error
        if (ec) throw std::runtime_error("Cannot delete '" + path + "': " + ec.message());
        saveDeleteDBB(1);
    } catch (const std::exception& e) {
        Logs::error(e.what());
    }
}

std::string DataBaseAccess::getPackagedArchiveLocation() {
    if (Application::isEditor()) return "Assets/StreamingAssets/" + getDBNameZip();
    if (Application::platform() == RuntimePlatform::AndroidPlayer)
        return "jar:file://" + Application::dataPath() + "!/assets/" + getDBNameZip();
    // Other players read the package data folder, which curl needs as an absolute path.
    std::error_code ec;
    fs::path package = fs::absolute(Application::packageDataPath(), ec);
    return "file://" + fileUrlPath(package.string() + "/raw/" + getDBNameZip());
}

void DataBaseAccess::checkQuestionDatabase(const std::string& path) {
    SqliteDatabase db(path);
    if (!db.exists()) throw std::runtime_error("'" + path + "' is not a file");
    auto integrity = db.executeQuery("PRAGMA quick_check;");
    std::string verdict = integrity && !integrity->rows.empty()
                              ? integrity->rows.front().getString("quick_check")
                              : "no answer";
    if (verdict != "ok") throw std::runtime_error("the database is damaged: " + verdict);
    // Preparing the columns the selection reads proves the table and each column exist.
    db.executeQuery("select dificultat, tema, temamarlune, pregunta, solucio, resposta1, "
                    "resposta2, resposta3 from preguntes LIMIT 1;");
}

bool DataBaseAccess::removeDamagedInstall() {
    std::string path = getDBInstallPath();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    try {
        checkQuestionDatabase(path);
        return false;
    } catch (const std::exception& e) {
        Logs::warn("The installed question database is damaged (" + std::string(e.what()) +
                   "); it is installed again");
    }
    closeConnection();
    fs::remove(path, ec);
    return !ec;
}

void DataBaseAccess::install() {
    std::string installed = getDBInstallPath();
    std::error_code ec;
    if (fs::is_regular_file(installed, ec)) return;
    closeConnection(); // whatever was open is not the file about to be installed
    // Anything else under the database's name (a folder an old archive left) is no bank.
    if (fs::symlink_status(installed, ec).type() != fs::file_type::not_found && !ec) {
        Logs::warn("'" + installed + "' is not a database file; it is replaced");
        fs::remove_all(installed, ec);
    }
    std::string dbName = getDBName();
    auto check = [](const std::string& temp) { checkQuestionDatabase(temp); };
    if (Application::isEditor()) {
        ZipExtractor::unzip(getPackagedArchiveLocation(), Application::persistentDataPath(), dbName,
                            ARCHIVE_LIMITS, check);
        return;
    }
    Log::info("Database not in Persistent path");
    std::string url = getPackagedArchiveLocation();
    auto request = WebRequest::get(url);
    request->waitBlocking(); // the one wait that blocks the main thread
    std::string zip = getDBInstallPathZip();
    if (request->result() == WebRequest::Result::ConnectionError ||
        request->result() == WebRequest::Result::ProtocolError) {
        Log::error(request->error() + " (" + url + ")");
    } else {
        fs::create_directories(Application::persistentDataPath(), ec);
        std::ofstream out(zip, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(request->data().data()),
                  std::streamsize(request->data().size()));
        out.close();
        if (!out) {
            fs::remove(zip, ec);
            throw std::runtime_error("Cannot write '" + zip + "'");
        }
    }
    Log::info("Database written");
    // The copy of the archive goes whatever the unzip makes of it.
    struct RemoveCopy {
        std::string path;
        ~RemoveCopy() {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } copy{zip};
    ZipExtractor::unzip(zip, Application::persistentDataPath(), dbName, ARCHIVE_LIMITS, check);
}

SqliteDatabase DataBaseAccess::getConnection() {
    deleteDB();
    try {
        install();
    } catch (const std::exception& e) {
        // Logged only: storing the message as the current question would put an error
        // text on screen as a question.
        Logs::error(e.what());
    }
    std::string path = getDBInstallPath();
    FileIdentity identity = FileIdentity::of(path);
    OpenBank& bank = openBank();
    if (!bank.database || bank.path != path || !(bank.identity == identity)) {
        closeConnection();
        bank.database.emplace(path);
        bank.path = path;
        bank.identity = identity;
    }
    return *bank.database;
}

std::string DataBaseAccess::getPreguntaActual() {
    return Prefs::getString(QUESTION, "");
}

void DataBaseAccess::savePreguntaActual(const std::string& pregunta) {
    savePreguntaActual2(getPreguntaActual());
    Prefs::setString(QUESTION, pregunta);
}

std::string DataBaseAccess::getPreguntaActual2() {
    return Prefs::getString(QUESTION2, "");
}

void DataBaseAccess::savePreguntaActual2(const std::string& pregunta) {
    Prefs::setString(QUESTION2, pregunta);
}
