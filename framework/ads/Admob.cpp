/*
 * Keeps the ads switch in the preferences; unset means on.
 */
#include "Admob.h"
#include "engine/prefs/PreferencesStore.h"

bool Admob::isAdmob() {
    return Prefs::getInt(IS_ADMOB, 1) == 1;
}

void Admob::setIsAdmob(int isAdmob) {
    Prefs::setInt(IS_ADMOB, isAdmob);
}
