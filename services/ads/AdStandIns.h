#pragma once
#include "AdStandInSettings.h"

// Installs the stand-in ad SDK, mediation SDK and consent SDK as the game's ad networks; with no
// fill chosen in the settings (and no load error to show) there is no ad SDK at all,
// and no consent SDK: without ads there is nothing to consent to.
void installAdStandIns(const AdStandInSettings& settings);
