#pragma once
#include <array>
#include <cstdint>
#include <string>

// The game's configuration: identifiers, preference-key names and tuning numbers.
// Identifiers and the question-database secrets have defaults here and can be set in
// marlune.conf or the environment (see GameConfig; the key is given beside each one);
// they are fixed at first use. Key names and numbers are part of the stored format and
// never change.
class AppParams {
  public:
    // "app_package"
    static const std::string& appPackage();
    // "admob_android_identifier", "admob_android_smallid", "admob_android_fullid"
    static const std::string& admobAndroidIdentifier();
    static const std::string& admobAndroidSmallid();
    static const std::string& admobAndroidFullid();
    // "admob_iphone_identifier", "admob_iphone_smallid", "admob_iphone_fullid"
    static const std::string& admobIphoneIdentifier();
    static const std::string& admobIphoneSmallid();
    static const std::string& admobIphoneFullid();
    // "unity_small_banner_android", ... (the mediation ad units)
    static const std::string& unitySmallBannerAndroid();
    static const std::string& unitySmallBannerIOS();
    static const std::string& unityFullBannerAndroid();
    static const std::string& unityFullBannerIOS();
    static const std::string& unityRewardsBannerAndroid();
    static const std::string& unityRewardsBannerIOS();
    // "game_id": the mediation SDK's application key
    static const std::string& gameId();

    // Preference-key names. A release that renames deleteDBB makes every installation
    // delete its installed question database once more.
    static inline const std::string deleteDBB = "DELETE_DBB_31";
    static inline const std::string firtsTimeCoins = "firts_time_coins_1";
    static inline const std::string firtsTime = "isFirstTime1";

    static constexpr int32_t rewardedCoins = 10;
    static constexpr bool isAdaptativaSmallAdmob = false;
    static constexpr int32_t SECONDS_AFTER_ADMOB = 80;
    static constexpr int32_t SECONDS_AFTER_UNITY = 120;

    // The pass phrase and salt the question texts are encrypted with ("db_passphrase",
    // "db_salt" as 16 hexadecimal digits). The defaults are the ones the shipped
    // databases are built with.
    static constexpr const char* DEFAULT_DB_PASSPHRASE = "Rarurezizu_p";
    static constexpr const char* DEFAULT_DB_SALT = "4d3a91c5072be86f";
    static const std::string& dbPassPhrase();
    static const std::array<uint8_t, 8>& dbSalt();
    // 16 hexadecimal digits to 8 bytes; false when the text is not that.
    static bool parseSalt(const std::string& hex, std::array<uint8_t, 8>& out);

    // Reads the values again at their next use (tests change the configuration).
    static void resetForTests();

  private:
    struct Values;
    static const Values& values();
    static inline bool reload_ = true;
};
