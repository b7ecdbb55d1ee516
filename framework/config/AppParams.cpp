/*
 * Supplies the application, advertising and database parameters from one cached set. The first
 * getter call builds Values, whose member initialisers ask GameConfig for each key and give it a
 * built-in default; later calls return references into the same object. resetForTests only marks
 * the set as stale, and the next getter call rebuilds it. The salt is the one value that is
 * decoded and checked, from hexadecimal text to eight bytes.
 */
#include "AppParams.h"
#include "GameConfig.h"
#include "engine/app/Application.h"
#include "framework/log/Logs.h"
#include <memory>

namespace {
// The ad network's application ids carry a fixed prefix, then the publisher number.
constexpr const char* AD_PREFIX = "zv-app-pub-";
constexpr const char* AD_PUBLISHER = "4281937065124478";
// Callers pass '~' for the identifier values and '/' for the small and full ids; only this mark
// and the final number vary.
std::string adId(char separator, const char* number) {
    return std::string(AD_PREFIX) + AD_PUBLISHER + separator + number;
}
} // namespace

// The configuration is read while this struct is constructed, so settings must be in place before
// the first getter call; later changes stay unseen until a reload.
struct AppParams::Values {
    std::string appPackage = GameConfig::get("app_package", Application::identifier());
    std::string admobAndroidIdentifier =
        GameConfig::get("admob_android_identifier", adId('~', "5018263947"));
    std::string admobAndroidSmallid =
        GameConfig::get("admob_android_smallid", adId('/', "7302958164"));
    std::string admobAndroidFullid =
        GameConfig::get("admob_android_fullid", adId('/', "1846250397"));
    std::string admobIphoneIdentifier =
        GameConfig::get("admob_iphone_identifier", adId('~', "3690174825"));
    std::string admobIphoneSmallid =
        GameConfig::get("admob_iphone_smallid", adId('/', "8527391640"));
    std::string admobIphoneFullid = GameConfig::get("admob_iphone_fullid", adId('/', "2954068173"));
    std::string unitySmallBannerAndroid =
        GameConfig::get("unity_small_banner_android", "k3f9x2m7q1w8z5td");
    std::string unitySmallBannerIOS = GameConfig::get("unity_small_banner_ios", "p8c4n6v0b2j7r1ye");
    std::string unityFullBannerAndroid =
        GameConfig::get("unity_full_banner_android", "h5s9d3g7k1m4t8qa");
    std::string unityFullBannerIOS = GameConfig::get("unity_full_banner_ios", "w2e6r0t4y8u3i7oz");
    std::string unityRewardsBannerAndroid =
        GameConfig::get("unity_rewards_banner_android", "f1l5x9c3v7n2b6mk");
    std::string unityRewardsBannerIOS =
        GameConfig::get("unity_rewards_banner_ios", "q4a8z2w6s0x3e7dc");
    std::string gameId = GameConfig::get("game_id", "1d7e4a9c3");
    std::string dbPassPhrase = GameConfig::get("db_passphrase", DEFAULT_DB_PASSPHRASE);
    std::array<uint8_t, 8> dbSalt = readSalt();

    static std::array<uint8_t, 8> readSalt() {
        std::array<uint8_t, 8> salt{};
        // The built-in salt goes in first, so it stands when the configuration has no db_salt.
        parseSalt(DEFAULT_DB_SALT, salt);
        auto configured = GameConfig::find("db_salt");
        // A missing key is normal and passes silently; only a value that is present but malformed
        // is logged.
        if (configured && !parseSalt(*configured, salt)) {
            Logs::error("db_salt must be 16 hexadecimal digits; using the built-in salt");
            parseSalt(DEFAULT_DB_SALT, salt);
        }
        return salt;
    }
};

const AppParams::Values& AppParams::values() {
    static std::unique_ptr<Values> v;
    if (!v || reload_) {
        // Replacing the set destroys the old one, so references obtained from the getters must not
        // be kept across resetForTests and the next getter call.
        v = std::make_unique<Values>();
        reload_ = false;
    }
    return *v;
}

void AppParams::resetForTests() {
    reload_ = true;
}

bool AppParams::parseSalt(const std::string& hex, std::array<uint8_t, 8>& out) {
    // The exact length also guards the indexing below, which reaches 2 * 7 + 1 = 15.
    if (hex.size() != 16) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Decoding into a local array leaves out untouched when a bad digit turns up, even in the last
    // pair.
    std::array<uint8_t, 8> bytes{};
    for (size_t i = 0; i < 8; ++i) {
        int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The first digit of a pair is the high half: "3f" gives 3 * 16 + 15 = 63.
        bytes[i] = uint8_t(hi * 16 + lo);
    }
    out = bytes;
    return true;
}

const std::string& AppParams::appPackage() {
    return values().appPackage;
}
const std::string& AppParams::admobAndroidIdentifier() {
    return values().admobAndroidIdentifier;
}
const std::string& AppParams::admobAndroidSmallid() {
    return values().admobAndroidSmallid;
}
const std::string& AppParams::admobAndroidFullid() {
    return values().admobAndroidFullid;
}
const std::string& AppParams::admobIphoneIdentifier() {
    return values().admobIphoneIdentifier;
}
const std::string& AppParams::admobIphoneSmallid() {
    return values().admobIphoneSmallid;
}
const std::string& AppParams::admobIphoneFullid() {
    return values().admobIphoneFullid;
}
const std::string& AppParams::unitySmallBannerAndroid() {
    return values().unitySmallBannerAndroid;
}
const std::string& AppParams::unitySmallBannerIOS() {
    return values().unitySmallBannerIOS;
}
const std::string& AppParams::unityFullBannerAndroid() {
    return values().unityFullBannerAndroid;
}
const std::string& AppParams::unityFullBannerIOS() {
    return values().unityFullBannerIOS;
}
const std::string& AppParams::unityRewardsBannerAndroid() {
    return values().unityRewardsBannerAndroid;
}
const std::string& AppParams::unityRewardsBannerIOS() {
    return values().unityRewardsBannerIOS;
}
const std::string& AppParams::gameId() {
    return values().gameId;
}
const std::string& AppParams::dbPassPhrase() {
    return values().dbPassPhrase;
}
const std::array<uint8_t, 8>& AppParams::dbSalt() {
    return values().dbSalt;
}
