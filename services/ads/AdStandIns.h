#pragma once
#include "AdStandInSettings.h"

// Installs the stand-in ad SDK and mediation SDK as the game's ad networks.
void installAdStandIns(const AdStandInSettings& settings);
