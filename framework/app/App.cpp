#include "App.h"
#include "PrefsNotice.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/config/AppParams.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"

bool App::isFirstCoins() {
    return Prefs::getInt(AppParams::firtsTimeCoins, 0) == 0;
}

void App::saveFirstCoins(int firtsCoins) {
    Prefs::setInt(AppParams::firtsTimeCoins, firtsCoins);
}

void App::onCreate() {
    Logs::isDebug = isDebugZelvo;
    // Whatever opened the store, a player whose progress cannot be saved hears of it.
    PrefsNotice::install();
    if (!Idioma::isSavedIdioma()) Idioma::saveIdioma();
}

void App::onStart() {
    if (!isFirstCoins()) return;
    // The flag goes first: a crash in between must not grant the coins twice.
    saveFirstCoins(1);
    CoinsHelper::upCoins(FIRST_START_COINS);
}
