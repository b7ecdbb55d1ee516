#include "AdStandIns.h"
#include "HouseAdSdk.h"
#include "HouseMediationSdk.h"

void installAdStandIns(const AdStandInSettings& settings) {
    // No fill by choice is how a player plays without ads: no ad network to ask then,
    // rather than one whose every answer is logged as a failed load.
    AdSdk::install(settings.fill || settings.loadError ? std::make_shared<HouseAdSdk>(settings)
                                                       : nullptr);
    MediationSdk::install(std::make_shared<HouseMediationSdk>(settings));
}
