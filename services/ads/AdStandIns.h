#pragma once
#include "AdStandInSettings.h"

// Installs the stand-in ad SDK and mediation SDK as the game's ad networks; with no
// fill chosen in the settings (and no load error to show) there is no ad SDK at all.
void installAdStandIns(const AdStandInSettings& settings);
