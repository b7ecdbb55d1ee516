#include "AdStandIns.h"
#include "HouseAdSdk.h"
#include "HouseMediationSdk.h"

void installAdStandIns(const AdStandInSettings& settings) {
    AdSdk::install(std::make_shared<HouseAdSdk>(settings));
    MediationSdk::install(std::make_shared<HouseMediationSdk>(settings));
}
