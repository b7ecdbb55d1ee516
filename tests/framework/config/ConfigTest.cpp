/*
 * Checks where a setting's value comes from: one set in code wins over a MARLUNE_ environment
 * variable, which wins over marlune.conf in the data folder, which wins over the built-in default.
 * The tests prepare those sources first and then read through GameConfig or AppParams. Where a
 * source changes between two AppParams reads, resetForTests() comes in between, while
 * GameConfig::flag picks up a changed variable without it. Reads of unusual files happen in a
 * forked child process, which hands its result back through a pipe.
 */
#include "framework/i18n/Idioma.h"
#include "support/SpineFixture.h"
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {
// True when `text` has the shape of `form`: '9' stands for a decimal digit, 'f' for a
// lower-case hexadecimal digit, 'z' for a lower-case letter or digit; anything else
// stands for itself.
bool hasForm(const std::string& text, const std::string& form) {
    // With equal lengths, text[i] stays in range below, and a text that merely starts with the
    // form is refused.
    if (text.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        char c = text[i];
        bool digit = c >= '0' && c <= '9';
        // For example "fffffffff" accepts "0a1b2c3d4" but not "0A1B2C3D4". A form has no way to
        // ask for a literal 9, f or z.
        bool ok = form[i] == '9'   ? digit
                  : form[i] == 'f' ? digit || (c >= 'a' && c <= 'f')
                  : form[i] == 'z' ? digit || (c >= 'a' && c <= 'z')
                                   : c == form[i];
        if (!ok) return false;
    }
    return true;
}

class ConfigTest : public SpineFixture {
  protected:
    // GameConfig finds a file written here without a call to load().
    std::filesystem::path confPath() { return dataDir / GameConfig::FILE_NAME; }
};

TEST_F(ConfigTest, DefaultsHaveTheirForms) {
    EXPECT_EQ(AppParams::dbPassPhrase(), "Rarurezizu_p");
    std::array<uint8_t, 8> salt{};
    // An ASSERT, because after a failed parse the comparison below would be made against a
    // meaningless salt.
    ASSERT_TRUE(AppParams::parseSalt(AppParams::DEFAULT_DB_SALT, salt));
    EXPECT_EQ(AppParams::dbSalt(), salt);

    const std::string appId = "zv-app-pub-9999999999999999~9999999999";
    const std::string unitId = "zv-app-pub-9999999999999999/9999999999";
    const std::string mediation = "zzzzzzzzzzzzzzzz";
    EXPECT_TRUE(hasForm(AppParams::admobAndroidIdentifier(), appId));
    EXPECT_TRUE(hasForm(AppParams::admobIphoneIdentifier(), appId));
    // The list holds addresses, so these accessors have to return references; one that returned a
    // string by value would not compile here.
    for (const auto* id : {&AppParams::admobAndroidSmallid(), &AppParams::admobAndroidFullid(),
                           &AppParams::admobIphoneSmallid(), &AppParams::admobIphoneFullid()})
        EXPECT_TRUE(hasForm(*id, unitId)) << *id;
    for (const auto* id :
         {&AppParams::unitySmallBannerAndroid(), &AppParams::unitySmallBannerIOS(),
          &AppParams::unityFullBannerAndroid(), &AppParams::unityFullBannerIOS(),
          &AppParams::unityRewardsBannerAndroid(), &AppParams::unityRewardsBannerIOS()})
        EXPECT_TRUE(hasForm(*id, mediation)) << *id;
    EXPECT_TRUE(hasForm(AppParams::gameId(), "fffffffff"));

    // Key names and numbers are stored formats, not configuration.
    EXPECT_EQ(AppParams::deleteDBB, "DELETE_DBB_31");
    EXPECT_EQ(AppParams::firtsTimeCoins, "firts_time_coins_1");
    EXPECT_EQ(AppParams::firtsTime, "isFirstTime1");
    EXPECT_EQ(AppParams::rewardedCoins, 10);
    EXPECT_EQ(AppParams::SECONDS_AFTER_ADMOB, 80);
    EXPECT_EQ(AppParams::SECONDS_AFTER_UNITY, 120);
}

TEST_F(ConfigTest, FileSetsValuesAndTheEnvironmentWins) {
    // The two spaces after "from the file" are deliberate: the last check of this test expects the
    // value without them.
    writeFile(confPath(), "# secrets of this build\n"
                          "db_passphrase = from the file  \n"
                          "db_salt=0102030405060708\n"
                          "not a setting\n"
                          "app_package=com.zelvo.test\n");
    // The variable's name is the key in upper case behind MARLUNE_, so this one competes with
    // db_passphrase in the file.
    setEnv("MARLUNE_DB_PASSPHRASE", "from the environment");
    LogCapture log;
    EXPECT_EQ(AppParams::dbPassPhrase(), "from the environment");
    EXPECT_EQ(AppParams::dbSalt(), (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(AppParams::appPackage(), "com.zelvo.test");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "marlune.conf:4: not a key=value line"))
        << log.all();

    unsetenv("MARLUNE_DB_PASSPHRASE");
    // Makes AppParams read its sources again, now without the variable, so the file's value comes
    // through.
    AppParams::resetForTests();
    EXPECT_EQ(AppParams::dbPassPhrase(), "from the file");
}

TEST_F(ConfigTest, BadSaltFallsBackToTheBuiltInOne) {
    std::array<uint8_t, 8> builtIn{};
    AppParams::parseSalt(AppParams::DEFAULT_DB_SALT, builtIn);
    // Each value breaks the rule in its own way: 4 digits, 16 characters of which two are not
    // hexadecimal, and 18 digits.
    for (const char* bad : {"0102", "zz02030405060708", "010203040506070809"}) {
        setEnv("MARLUNE_DB_SALT", bad);
        AppParams::resetForTests();
        // A new capture on each pass, so the error found below was logged for this value and not
        // for the one before.
        LogCapture log;
        EXPECT_EQ(AppParams::dbSalt(), builtIn) << bad;
        EXPECT_TRUE(log.contains(Log::Level::Error, "db_salt must be 16 hexadecimal digits"))
            << bad;
    }
}

TEST_F(ConfigTest, AnExplicitFileThatCannotBeReadIsReported) {
    LogCapture log;
    // A file named explicitly must exist: load() returns false and logs an error. Later reads
    // still work and give the caller's default.
    EXPECT_FALSE(GameConfig::load((dataDir / "missing.conf").string()));
    EXPECT_TRUE(log.contains(Log::Level::Error, "Cannot read the configuration file"));
    EXPECT_EQ(GameConfig::get("db_passphrase", "default"), "default");
}

// What takes the place of marlune.conf, and whether its settings are read.
struct ConfPlace {
    const char* name;
    // Receives the path of marlune.conf, where nothing may exist yet: symlink and mkfifo both fail
    // on a path that is taken.
    std::function<void(const std::filesystem::path&)> make;
    bool read;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case,
// instead of the raw bytes of the struct.
void PrintTo(const ConfPlace& c, std::ostream* os) {
    *os << c.name;
}

class ConfigFileKinds : public ConfigTest, public ::testing::WithParamInterface<ConfPlace> {};

// Reading the settings in a child process, so a read that blocks or grows without end
// fails the test instead of hanging the run: the child is stopped after a generous
// while. The child reports the value it read and whether a warning was logged.
TEST_P(ConfigFileKinds, OnlyARegularFileOfSaneSizeIsRead) {
    // Done before the fork, so the child finds the file already in place.
    GetParam().make(confPath());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // SIGALRM's default action kills the process. Opening a FIFO with no writer could
        // otherwise wait for good, and /dev/zero never reaches an end.
        alarm(20);
        LogCapture log;
        std::string out = GameConfig::get("app_package", "default");
        out += log.contains(Log::Level::Warning, "its settings are ignored") ? "|warned" : "|quiet";
        if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
        // _exit skips the exit handlers and buffered output inherited from the parent, which would
        // otherwise run or appear twice.
        _exit(0);
    }
    // The parent's own copy of the write end has to go, or the loop below would never see the end
    // of the pipe.
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    // Ends when the child's write end closes, and that happens on a normal exit and on a kill by
    // the alarm alike.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // False when a signal ended the child. An exit with status 2 passes here, but then the value
    // compared below is missing.
    ASSERT_TRUE(WIFEXITED(status)) << "reading the settings blocked or ran away";
    // The two halves are checked together: a file that is refused must give the default and also
    // leave a warning.
    EXPECT_EQ(out, GetParam().read ? "com.zelvo.fromfile|quiet" : "default|warned");
}

INSTANTIATE_TEST_SUITE_P(
    Places, ConfigFileKinds,
    ::testing::Values(
        ConfPlace{"RegularFile",
                  [](const std::filesystem::path& p) {
                      std::ofstream(p) << "app_package=com.zelvo.fromfile\n";
                  },
                  true},
        ConfPlace{
            "LinkToDevZero",
            [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
            false},
        ConfPlace{"Fifo", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0600); }, false},
        ConfPlace{"Folder",
                  [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                  false},
        ConfPlace{"OverSixtyFourKiB",
                  [](const std::filesystem::path& p) {
                      std::ofstream f(p);
                      f << "app_package=com.zelvo.fromfile\n";
                      // The valid first line is 31 bytes and this one is MAX_FILE_BYTES + 3, so
                      // the file is 34 bytes over the limit. Expecting the default shows that the
                      // file is refused as a whole, not cut short.
                      f << "# " << std::string(size_t(GameConfig::MAX_FILE_BYTES), 'x') << "\n";
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, CommandLineSettingsWinAndFlagsReadYesOrNo) {
    writeFile(confPath(), "debug=on\nads_fill=maybe\n");
    setEnv("MARLUNE_DEBUG", "0");
    EXPECT_FALSE(GameConfig::isDebug()) << "the environment wins over the file";
    GameConfig::set("debug", "1");
    EXPECT_TRUE(GameConfig::isDebug()) << "--debug wins over both";
    struct Case {
        const char* value;
        bool def, expected;
    };
    // In the first six cases the default is the opposite of the expected result, so falling back
    // to it would fail the test. Case and surrounding spaces do not matter, and a word that is
    // neither yes nor no gives the default.
    for (Case c : {Case{"1", false, true}, Case{"TRUE", false, true}, Case{" yes ", false, true},
                   Case{"off", true, false}, Case{"No", true, false}, Case{"0", true, false},
                   Case{"", true, true}, Case{"maybe", false, false}}) {
        setEnv("MARLUNE_SOME_FLAG", c.value);
        EXPECT_EQ(GameConfig::flag("some_flag", c.def), c.expected) << "'" << c.value << "'";
    }
    EXPECT_FALSE(GameConfig::flag("not_set_anywhere", false));
}

TEST_F(ConfigTest, LanguageCodeDefaultsToEnglishUntilStored) {
    EXPECT_FALSE(Idioma::isSavedIdioma());
    EXPECT_EQ(Idioma::getIdioma(), "en");
    // Written straight to the preference, which ties the test to the key under which the language
    // is stored.
    Prefs::setString("IDIOMA", "ca");
    EXPECT_TRUE(Idioma::isSavedIdioma());
    EXPECT_EQ(Idioma::getIdioma(), "ca");
}
} // namespace
