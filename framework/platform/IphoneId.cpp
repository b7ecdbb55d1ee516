/*
 * Supplies the ids used on the iOS paths; a package other than the game's own passes through
 * getIphoneId() unchanged.
 */
#include "IphoneId.h"
#include "Platform.h"
#include "framework/config/AppParams.h"
#include "framework/config/GameConfig.h"

const std::string& IphoneId::GADApplicationIdentifier() {
    return AppParams::admobIphoneIdentifier();
}

const std::string& IphoneId::gameIdStatic() {
    // Read on the first call and kept until the process ends.
    static const std::string id = GameConfig::get("iphone_store_id", "6740215893");
    return id;
}

std::string IphoneId::getIphoneId(const std::string& pakage) {
    if (Platform::isIPhone() && pakage == AppParams::appPackage()) return gameIdStatic();
    return pakage;
}
