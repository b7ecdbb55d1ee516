#include "framework/i18n/Idioma.h"
#include "support/SpineFixture.h"

namespace {
// True when `text` has the shape of `form`: '9' stands for a decimal digit, 'f' for a
// lower-case hexadecimal digit, 'z' for a lower-case letter or digit; anything else
// stands for itself.
bool hasForm(const std::string& text, const std::string& form) {
    if (text.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        char c = text[i];
        bool digit = c >= '0' && c <= '9';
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
    std::filesystem::path confPath() { return dataDir / GameConfig::FILE_NAME; }
};

TEST_F(ConfigTest, DefaultsHaveTheirForms) {
    EXPECT_EQ(AppParams::dbPassPhrase(), "Rarurezizu_p");
    std::array<uint8_t, 8> salt{};
    ASSERT_TRUE(AppParams::parseSalt(AppParams::DEFAULT_DB_SALT, salt));
    EXPECT_EQ(AppParams::dbSalt(), salt);

    const std::string appId = "zv-app-pub-9999999999999999~9999999999";
    const std::string unitId = "zv-app-pub-9999999999999999/9999999999";
    const std::string mediation = "zzzzzzzzzzzzzzzz";
    EXPECT_TRUE(hasForm(AppParams::admobAndroidIdentifier(), appId));
    EXPECT_TRUE(hasForm(AppParams::admobIphoneIdentifier(), appId));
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
    writeFile(confPath(), "# secrets of this build\n"
                          "db_passphrase = from the file  \n"
                          "db_salt=0102030405060708\n"
                          "not a setting\n"
                          "app_package=com.zelvo.test\n");
    setEnv("MARLUNE_DB_PASSPHRASE", "from the environment");
    LogCapture log;
    EXPECT_EQ(AppParams::dbPassPhrase(), "from the environment");
    EXPECT_EQ(AppParams::dbSalt(), (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(AppParams::appPackage(), "com.zelvo.test");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "marlune.conf:4: not a key=value line"))
        << log.all();

    unsetenv("MARLUNE_DB_PASSPHRASE");
    AppParams::resetForTests();
    EXPECT_EQ(AppParams::dbPassPhrase(), "from the file");
}

TEST_F(ConfigTest, BadSaltFallsBackToTheBuiltInOne) {
    std::array<uint8_t, 8> builtIn{};
    AppParams::parseSalt(AppParams::DEFAULT_DB_SALT, builtIn);
    for (const char* bad : {"0102", "zz02030405060708", "010203040506070809"}) {
        setEnv("MARLUNE_DB_SALT", bad);
        AppParams::resetForTests();
        LogCapture log;
        EXPECT_EQ(AppParams::dbSalt(), builtIn) << bad;
        EXPECT_TRUE(log.contains(Log::Level::Error, "db_salt must be 16 hexadecimal digits"))
            << bad;
    }
}

TEST_F(ConfigTest, AnExplicitFileThatCannotBeReadIsReported) {
    LogCapture log;
    EXPECT_FALSE(GameConfig::load((dataDir / "missing.conf").string()));
    EXPECT_TRUE(log.contains(Log::Level::Error, "Cannot read the configuration file"));
    EXPECT_EQ(GameConfig::get("db_passphrase", "default"), "default");
}

TEST_F(ConfigTest, LanguageCodeDefaultsToEnglishUntilStored) {
    EXPECT_FALSE(Idioma::isSavedIdioma());
    EXPECT_EQ(Idioma::getIdioma(), "en");
    Prefs::setString("IDIOMA", "ca");
    EXPECT_TRUE(Idioma::isSavedIdioma());
    EXPECT_EQ(Idioma::getIdioma(), "ca");
}
} // namespace
