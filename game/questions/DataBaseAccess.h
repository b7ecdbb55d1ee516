#pragma once
#include "framework/util/ZipExtractor.h"
#include "sqlite/SqliteDatabase.h"
#include <string>

// Where the question database of the current language lives, its installation from the
// packaged archive on the first question asked in that language, and the store of the
// current question.
class DataBaseAccess {
  public:
    // Preference key of the current-question string.
    static inline const std::string QUESTION = "QUESTION_ACTUAL";
    static inline const std::string QUESTION2 = "QUESTION_ACTUAL2";

    // What a packaged archive may unpack to: a question bank is a few hundred kilobytes.
    static inline const ZipExtractor::Limits ARCHIVE_LIMITS{};

    // After the one-time deletion, installs the database of the current language when it
    // is missing (blocking) and returns a handle on it. Installation failures are logged
    // and leave the stored question alone; the handle is then on a missing file.
    static SqliteDatabase getConnection();
    // Throws std::runtime_error unless `path` is an intact SQLite file with the table
    // preguntes and the columns the selection reads.
    static void checkQuestionDatabase(const std::string& path);
    // Removes the installed database of the current language when it is damaged, so the
    // next connection installs it again. True when it did.
    static bool removeDamagedInstall();
    // Deletes the installed database of the current language once per value of
    // AppParams::deleteDBB; retried on the next call when it fails.
    static void deleteDB();
    static bool isDeleteBDD();
    static void saveDeleteDBB(int32_t isDelete);

    // "ES" for Spanish.
    static std::string getName();
    // Whether the database of language `code` ("EN") is installed or packaged.
    static bool hasBank(const std::string& code);
    static std::string getDBName();    // "ES.rar": an SQLite file despite the name
    static std::string getDBNameZip(); // "ES.zip"
    static std::string getDBInstallPath();
    static std::string getDBInstallPathZip();
    // Where the running platform's package keeps the archive (a URL, or a path relative
    // to the project folder in the editor).
    static std::string getPackagedArchiveLocation();

    static std::string getPreguntaActual();
    // Moves the current string to QUESTION_ACTUAL2 first.
    static void savePreguntaActual(const std::string& pregunta);
    static std::string getPreguntaActual2();

  private:
    // The draw that prefers unseen questions puts back the question before its first draw.
    friend class QuerysBDD;
    static void install();
    static void savePreguntaActual2(const std::string& pregunta);
};
