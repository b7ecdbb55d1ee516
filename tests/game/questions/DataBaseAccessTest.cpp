/*
 * Checks how the question database gets from the package into the private data folder and stays
 * usable there. Most tests place a packaged archive or an installed file, ask for a question, and
 * then look at the stored question, the files in the folder and the log, because drawing a
 * question is what triggers deletion, installation and opening. A refused or failed installation
 * must leave the earlier stored question as it was. The preferences for language and one-time
 * deletion steer which file is used and whether it is replaced, so several tests set them first.
 */
#include "game/questions/QuestionBankFixture.h"
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class DataBaseAccessTest : public QuestionBankFixture {
  protected:
    // One row of theme 1 and difficulty 1, which is what askFirstQuestion() can draw: the question
    // that comes back therefore tells which bank was read.
    std::vector<Row> bank(const std::string& question) { return {{1, 1, question, "Solution"}}; }
    // Enough rows to fill a few pages, so that half of the file misses some of them.
    std::vector<Row> bigBank(const std::string& question) {
        std::vector<Row> rows;
        for (int i = 0; i < 300; ++i)
            rows.push_back({1, 1, question, "Solution " + std::to_string(i)});
        return rows;
    }
    // Builds the database under a passing name in the data folder, outside the private one, so
    // that no trace of it shows up in privateFiles().
    std::string databaseBytes(const std::vector<Row>& rows) {
        auto path = dataDir / "bytes.rar";
        writeDatabase(path, rows);
        std::string bytes = readFile(path);
        fs::remove(path);
        return bytes;
    }
    std::set<std::string> privateFiles() {
        std::set<std::string> names;
        std::error_code ec;
        // With the error code, a private folder that does not exist gives an empty set instead of
        // an exception. Names are relative to the folder and include subfolders and what they
        // hold.
        for (auto& e : fs::recursive_directory_iterator(privateDir, ec))
            names.insert(fs::relative(e.path(), privateDir).string());
        return names;
    }
    void askFirstQuestion() {
        // The game mode must be set before the draw, since it chooses the theme in the query.
        // Level 1 then asks for difficulty 1, the one that bank() and bigBank() write.
        GamePref::saveGameMode(GamePref::TEMA_1_CIENCIA);
        QuerysBDD::GetQuestion(1);
    }
};

TEST_F(DataBaseAccessTest, NamesAndPathsFollowTheLanguage) {
    Prefs::setString("IDIOMA", "es");
    EXPECT_EQ(DataBaseAccess::getName(), "ES");
    EXPECT_EQ(DataBaseAccess::getDBName(), "ES.rar");
    EXPECT_EQ(DataBaseAccess::getDBNameZip(), "ES.zip");
    EXPECT_EQ(DataBaseAccess::getDBInstallPath(), privateDir.string() + "/ES.rar");
    EXPECT_EQ(DataBaseAccess::getDBInstallPathZip(), privateDir.string() + "/ES.zip");
}

TEST_F(DataBaseAccessTest, StoredLanguageThatIsNoCodeNamesNoPathOutsideTheDataFolder) {
    packageBank("EN", bank("Default language"));
    // This file sits where "../X" would lead from the private folder. It must be neither deleted
    // nor read.
    writeDatabase(dataDir / "X.rar", bank("Outside"));
    // Path separators of both kinds, an absolute path, an empty text and a dot: none is taken as a
    // language code, and the names fall back to English.
    for (const char* stored : {"../../x", "../X", "/tmp/x", "e\\s", "", "es.x"}) {
        Prefs::setString("IDIOMA", stored);
        EXPECT_EQ(DataBaseAccess::getDBInstallPath(), privateDir.string() + "/EN.rar") << stored;
        EXPECT_EQ(DataBaseAccess::getDBInstallPathZip(), privateDir.string() + "/EN.zip") << stored;
    }
    Prefs::setString("IDIOMA", "../X");
    askFirstQuestion();
    EXPECT_TRUE(fs::exists(dataDir / "X.rar")) << "the one-time deletion stays in the data folder";
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Default language");
}

TEST_F(DataBaseAccessTest, FirstQuestionInstallsThePackagedDatabase) {
    packageBank("EN", bank("Installed?"));
    // The flag must be unset at the start, or the check below that the first question sets it
    // would prove nothing.
    ASSERT_FALSE(Prefs::hasKey("DELETE_DBB_31"));
    Logs::isDebug = false; // these lines go to the runtime's log whatever the switch says
    LogCapture log;
    askFirstQuestion();
    EXPECT_EQ(Prefs::getInt("DELETE_DBB_31"), 1);
    EXPECT_TRUE(fs::is_regular_file(privateDir / "EN.rar"));
    EXPECT_FALSE(fs::exists(privateDir / "EN.zip")) << "the copy of the archive is removed";
    EXPECT_TRUE(log.contains(Log::Level::Info, "Database not in Persistent path"));
    EXPECT_TRUE(log.contains(Log::Level::Info, "Database written"));
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Installed?");
}

TEST_F(DataBaseAccessTest, OneTimeDeletionReplacesTheInstalledDatabaseOnce) {
    // Both files are in place before the flag is set. The English one is deleted and installed
    // again from the package, while the Spanish one is not the current language and must survive.
    writeDatabase(privateDir / "EN.rar", bank("Stale"));
    writeDatabase(privateDir / "ES.rar", bank("Other language"));
    packageBank("EN", bank("Fresh"));
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Fresh");
    EXPECT_TRUE(fs::exists(privateDir / "ES.rar")) << "only the current language is deleted";

    // Done once per flag name: a newer package is not picked up any more.
    packageBank("EN", bank("Newer"));
    // The flag is now set and the installed file is sound, so the second archive is never
    // unpacked.
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Fresh");
}

TEST_F(DataBaseAccessTest, LanguageSwitchInstallsTheOtherDatabase) {
    packageBank("EN", bank("In English"));
    packageBank("ES", bank("En español"));
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "In English");
    // No Spanish file is installed yet, so the next question has to fetch it from the package; the
    // English file stays beside it.
    Prefs::setString("IDIOMA", "es");
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "En español");
    EXPECT_TRUE(fs::exists(privateDir / "EN.rar"));
    EXPECT_TRUE(fs::exists(privateDir / "ES.rar"));
}

TEST_F(DataBaseAccessTest, ALanguageWithoutABankPlaysTheEnglishQuestions) {
    packageBank("EN", bank("In English"));
    packageBank("ES", bank("En español"));
    // The package has no FR archive, so name, installation and question all come from EN.
    Prefs::setString("IDIOMA", "fr");
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "In English");
    EXPECT_EQ(DataBaseAccess::getDBName(), "EN.rar");
    Prefs::setString("IDIOMA", "es"); // a language with its own bank keeps it
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "En español");
    // On Android the package cannot be looked into: the language's own name stays.
    Prefs::setString("IDIOMA", "fr");
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    EXPECT_EQ(DataBaseAccess::getDBName(), "FR.rar");
}

TEST_F(DataBaseAccessTest, PackagePathWithSpacesIsAFileUrl) {
    // The member is changed before packageBank() runs, because the fixture writes the archive into
    // the folder it names.
    packageDir = dataDir / "package with spaces";
    Application::setPackageDataPath(packageDir.string());
    packageBank("EN", bank("Spaces"));
    EXPECT_EQ(DataBaseAccess::getPackagedArchiveLocation(),
              "file://" + (dataDir / "package%20with%20spaces/raw/EN.zip").string());
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Spaces");
}

TEST_F(DataBaseAccessTest, UnsafeArchiveIsRefusedAndTheStoredQuestionStays) {
    auto good = dataDir / "good.rar";
    writeDatabase(good, bank("Should not install"));
    fs::create_directories(packageDir / "raw");
    // The first entry alone would be a good installation. The second climbs out of the target
    // folder, and it makes the whole archive fail, including the entry before it.
    makeZip((packageDir / "raw/EN.zip").string(),
            {{"EN.rar", readFile(good)}, {"../../escaped.txt", "x"}});
    DataBaseAccess::savePreguntaActual("1;Earlier question;a;b;c;d;0");
    LogCapture log;
    askFirstQuestion();
    EXPECT_TRUE(log.contains(Log::Level::Error, "refused entry '../../escaped.txt'")) << log.all();
    EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "1;Earlier question;a;b;c;d;0");
    EXPECT_FALSE(fs::exists(privateDir / "EN.rar"));
    EXPECT_FALSE(fs::exists(dataDir / "escaped.txt"));
    // Both folders above the private one are checked, as the entry climbs two levels.
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "escaped.txt"));
}

TEST_F(DataBaseAccessTest, MissingPackageIsLoggedNotShownAsAQuestion) {
    DataBaseAccess::savePreguntaActual("1;Earlier question;a;b;c;d;0");
    LogCapture log;
    askFirstQuestion();
    EXPECT_TRUE(log.contains(Log::Level::Error, "raw/EN.zip)")) << log.all();
    EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "1;Earlier question;a;b;c;d;0");
    // Storing any question moves the current one to the second key, so an empty second key shows
    // that nothing was stored, not even the same text again.
    EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), "") << "nothing was stored at all";
    EXPECT_FALSE(fs::exists(privateDir / "EN.rar"));
}

TEST_F(DataBaseAccessTest, AndroidReadsTheArchiveInsideTheApplicationPackage) {
    Application::setPlatform(RuntimePlatform::AndroidPlayer);
    Application::setDataPath("/data/app/com.zelvo.marlune/base.apk");
    const std::string url = "jar:file:///data/app/com.zelvo.marlune/base.apk!/assets/EN.zip";
    // On Android the archive lies inside the application package, so its address is a jar URL: the
    // package file, an exclamation mark, then the path within it.
    EXPECT_EQ(DataBaseAccess::getPackagedArchiveLocation(), url);
    LogCapture log;
    askFirstQuestion(); // curl has no jar: scheme here, so the copy fails and is logged
    EXPECT_TRUE(log.contains(Log::Level::Error, url)) << log.all();
    EXPECT_TRUE(log.contains(Log::Level::Info, "Database written"));
}

TEST_F(DataBaseAccessTest, EditorUnzipsFromTheProjectWithoutARequest) {
    Application::setPlatform(RuntimePlatform::WindowsEditor);
    auto project = dataDir / "project";
    auto db = dataDir / "editor.rar";
    writeDatabase(db, bank("From the project"));
    fs::create_directories(project / "Assets/StreamingAssets");
    makeZip((project / "Assets/StreamingAssets/EN.zip").string(), {{"EN.rar", readFile(db)}});
    auto cwd = fs::current_path();
    // The editor looks for Assets/StreamingAssets relative to the working directory. That
    // directory belongs to the whole process, so the old one is put back after the draw for the
    // tests that follow.
    fs::current_path(project);
    LogCapture log;
    askFirstQuestion();
    fs::current_path(cwd);
    // This line is logged on the way through the installation by request, so its absence shows
    // that the editor took the other way.
    EXPECT_FALSE(log.contains("Database not in Persistent path"));
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "From the project");
}

TEST_F(DataBaseAccessTest, APackageArchiveInstallsItsDatabaseAndNothingElse) {
    const std::string db = databaseBytes(bigBank("Installed"));
    auto other = dataDir / "other.rar";
    writeDatabase(other, bank("No question table"));
    // Leaves a sound SQLite file that lacks the one table the game reads, so checking the file
    // format alone would not be enough to refuse it.
    execSql(other, "DROP TABLE preguntes; CREATE TABLE other (x INTEGER);");
    const std::string noTable = readFile(other);
    std::vector<ZipEntry> crowd{{"EN.rar", db}};
    for (int i = 0; i < 20000; ++i)
        crowd.push_back({"file" + std::to_string(i) + ".txt", "x"});
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        bool installs;
    };
    // The cases that install carry extra files that must not come out. The others fail for
    // different reasons: the entry is a folder, it unpacks to 65 MiB of zeros (65 << 20 =
    // 68,157,440 bytes), it is no database, it lacks the table, or it is cut in the middle.
    const Case cases[] = {
        {"settings and stores beside the database",
         {{"marlune.conf", "support_email=x"},
          {"prefs.db", "planted"},
          {"EN.rar", db},
          {"games.db", "planted"}},
         true},
        {"twenty thousand files beside the database", crowd, true},
        {"a folder under the database's name", {{"EN.rar/", ""}}, false},
        {"a zip bomb", {{"EN.rar", std::string(65u << 20, '\0')}}, false},
        {"no database at all", {{"EN.rar", "SQLite format 3, or so it says"}}, false},
        {"a database without the question table", {{"EN.rar", noTable}}, false},
        {"half a database", {{"EN.rar", db.substr(0, db.size() / 2)}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a folder that holds two files of the player's own, under the same
        // names that the first archive tries to plant.
        fs::remove_all(privateDir);
        writeFile(privateDir / "prefs.db", "mine");
        writeFile(privateDir / "games.db", "mine");
        // Marks the one-time deletion as done, so that what happens to the folder comes from the
        // installation alone.
        DataBaseAccess::saveDeleteDBB(1);
        fs::create_directories(packageDir / "raw");
        makeZip((packageDir / "raw/EN.zip").string(), c.entries);
        DataBaseAccess::savePreguntaActual("1;Earlier question;a;b;c;d;0");
        askFirstQuestion();

        std::set<std::string> expected{"prefs.db", "games.db"};
        if (c.installs) expected.insert("EN.rar");
        // The sets must match exactly, so an archive copy or a half-written file left behind fails
        // the case as well.
        EXPECT_EQ(privateFiles(), expected);
        EXPECT_EQ(readFile(privateDir / "prefs.db"), "mine");
        if (c.installs) {
            EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Installed");
            // The rest of the loop body is about refusals: the earlier question stays, and a good
            // archive installs afterwards.
            continue;
        }
        EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "1;Earlier question;a;b;c;d;0");
        // Nothing of the refused archive stands in the way of the next one.
        makeZip((packageDir / "raw/EN.zip").string(), {{"EN.rar", db}});
        askFirstQuestion();
        EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Installed");
    }
}

TEST_F(DataBaseAccessTest, ADamagedInstalledBankIsInstalledAgainFromThePackage) {
    packageBank("EN", bank("Fresh"));
    // The installed bank and the packaged one hold different questions. "Fresh" can only come from
    // a new installation, "Stale" from the damaged file.
    const std::string stale = databaseBytes(bigBank("Stale"));
    const std::pair<const char*, std::string> damages[] = {
        {"half of the file", stale.substr(0, stale.size() / 2)},
        {"not a database", "garbage where the questions were"},
        {"an empty file", ""},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        // Without this the one-time deletion would replace the file anyway, and the test would
        // pass even if damage went unnoticed.
        DataBaseAccess::saveDeleteDBB(1);
        writeFile(privateDir / "EN.rar", bytes);
        DataBaseAccess::savePreguntaActual("1;Earlier question;a;b;c;d;0");
        askFirstQuestion();
        EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Fresh");
    }
    // A folder an old archive left under the database's name.
    fs::remove(privateDir / "EN.rar");
    // Writing a file below EN.rar makes EN.rar a folder. It is not empty, so removing it takes
    // more than deleting a single file.
    writeFile(privateDir / "EN.rar/inside.txt", "x");
    askFirstQuestion();
    EXPECT_TRUE(fs::is_regular_file(privateDir / "EN.rar"));
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Fresh");
}

TEST_F(DataBaseAccessTest, AFolderOrLanguageThatNamesNoPathIsNoCrash) {
    packageBank("EN", bank("In English"));
    // The link points to itself, so resolving any path through it fails with an error instead of a
    // plain "not found".
    fs::create_directory_symlink(dataDir / "loop", dataDir / "loop");
    writeFile(dataDir / "file", "a file, not a folder");
    struct Case {
        const char* what;
        fs::path folder;
        std::string language;
        const char* question; // nullptr: no question can be drawn
    };
    // The first three folders cannot be created or opened, so the stored question must stay. In
    // the last case the folder is good and only the language code is unusable, which falls back to
    // the English bank.
    const Case cases[] = {
        {"a folder name longer than a file name", dataDir / std::string(300, 'd'), "es", nullptr},
        {"a looping link in the folder's path", dataDir / "loop/private", "es", nullptr},
        {"a file where a folder should be", dataDir / "file/private", "es", nullptr},
        {"a language code longer than a file name", privateDir, std::string(300, 'a'),
         "In English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Application::setPersistentDataPath(c.folder.string());
        Prefs::setString("IDIOMA", c.language);
        DataBaseAccess::savePreguntaActual("1;Earlier question;a;b;c;d;0");
        EXPECT_NO_THROW(askFirstQuestion());
        if (c.question)
            EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), c.question);
        else
            EXPECT_EQ(DataBaseAccess::getPreguntaActual(), "1;Earlier question;a;b;c;d;0");
    }
}

TEST_F(DataBaseAccessTest, StoringMovesTheCurrentQuestionToTheSecondKey) {
    DataBaseAccess::savePreguntaActual("first");
    DataBaseAccess::savePreguntaActual("second");
    EXPECT_EQ(Prefs::getString("QUESTION_ACTUAL"), "second");
    EXPECT_EQ(Prefs::getString("QUESTION_ACTUAL2"), "first");
    EXPECT_EQ(DataBaseAccess::getPreguntaActual2(), "first");
}
} // namespace

namespace {
// The connection is kept between questions on the same file, and a question never comes
// from a file that is no longer the one under the bank's name.
TEST_F(DataBaseAccessTest, TheConnectionStaysOpenOnTheSameFileAndFollowsAChangedOne) {
    // Keep the order of the steps below: each one expects the file, the language and the flag that
    // the step before it left behind.
    packageBank("EN", bank("In English"));
    packageBank("ES", bank("En español"));
    askFirstQuestion();
    // A copy of the game's handle. It is used to see from outside whether the game has closed that
    // connection, so it must be taken before the step that should close it.
    SqliteDatabase english = DataBaseAccess::getConnection();
    EXPECT_TRUE(english.isOpen()) << "the first question left its connection open";
    askFirstQuestion();
    EXPECT_TRUE(english.isOpen());
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "In English");

    // Another file written under the same name, and the same file written in place.
    writeDatabase(privateDir / "EN.rar", bank("Replaced"));
    askFirstQuestion();
    EXPECT_FALSE(english.isOpen());
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Replaced");
    // The file keeps its name and is changed through another connection. The next question must
    // show the new text, not one remembered from before.
    execSql(privateDir / "EN.rar",
            "UPDATE preguntes SET pregunta = '" + encrypt("Written in place") + "';");
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Written in place");

    // A language change installs and opens the other bank and closes this one.
    english = DataBaseAccess::getConnection();
    Prefs::setString("IDIOMA", "es");
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "En español");
    EXPECT_FALSE(english.isOpen());
    // The English file is still installed, so going back opens it as it is: the text written in
    // place is still there, which a new installation would have lost.
    Prefs::setString("IDIOMA", "en");
    askFirstQuestion();
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "Written in place");

    // The one-time deletion closes the file before removing it, and installs afresh.
    english = DataBaseAccess::getConnection();
    // Clearing the flag makes the deletion due again. The packaged text comes back, which shows
    // that the file was replaced and not merely opened again.
    DataBaseAccess::saveDeleteDBB(0);
    askFirstQuestion();
    EXPECT_FALSE(english.isOpen());
    EXPECT_EQ(questionOf(DataBaseAccess::getPreguntaActual()), "In English");
}
} // namespace
