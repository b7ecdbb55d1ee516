/*
 * Reads and changes the coin balance in the preferences. Credits and debits are summed in 64 bits,
 * clamped to int and stored, then the counter text registered by the last onCreate is rewritten.
 * saveCoins alone leaves that text as it was.
 */
#include "CoinsHelper.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "framework/util/Util.h"
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// A stored balance near the limits (an edited preferences file) must not overflow.
int clampToInt(int64_t v) {
    return int(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int CoinsHelper::getCoins() {
    return Prefs::getInt(gameCoins, 0);
}

std::string CoinsHelper::getCoinsString() {
    return std::to_string(getCoins());
}

void CoinsHelper::saveCoins(int coins) {
    Prefs::setInt(gameCoins, coins);
}

void CoinsHelper::upCoins(int coins) {
    if (coins < 1) return;
    // Widening before the sum is what prevents overflow: 2147483647 + 1 becomes 2147483648 and is
    // stored as 2147483647.
    saveCoins(clampToInt(int64_t(getCoins()) + coins));
    updateCoins();
}

void CoinsHelper::upCoins(Component* component, int coins) {
    Util::showToast(component, "+ " + std::to_string(coins), 1.5);
    upCoins(coins);
}

void CoinsHelper::downCoins(int coins) {
    // A debit above the balance goes below zero: 3 minus 5 stores -2.
    saveCoins(clampToInt(int64_t(getCoins()) - coins));
    updateCoins();
}

void CoinsHelper::downCoins(Component* component, int coins) {
    Util::showToast(component, "- " + std::to_string(coins), 1.5);
    downCoins(coins);
}

bool CoinsHelper::haveCoins(int coins) {
    return getCoins() >= coins;
}

void CoinsHelper::updateCoins() {
    if (Text* t = textCoinsStatic.get()) t->text = getCoinsString();
}

void CoinsHelper::onCreate() {
    textCoinsStatic = TextCoins;
    updateCoins();
}
