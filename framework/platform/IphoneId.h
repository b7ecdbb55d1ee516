#pragma once
#include <string>

// The iOS store knows this game by a number, not by its package id.
class IphoneId {
  public:
    // The iOS ad application id (the same value as AppParams::admobIphoneIdentifier()).
    static const std::string& GADApplicationIdentifier();
    // This game's 10-digit iOS store id; configuration key "iphone_store_id".
    static const std::string& gameIdStatic();
    // The store id on the iOS paths for this game's own package; `pakage` otherwise.
    static std::string getIphoneId(const std::string& pakage);
};
