#include "AdStandIns.h"
#include "HouseAdSdk.h"
#include "HouseConsentSdk.h"
#include "HouseMediationSdk.h"

void installAdStandIns(const AdStandInSettings& settings) {
    // No fill by choice is how a player plays without ads: no ad network to ask then,
    // rather than one whose every answer is logged as a failed load, and so no consent
    // to ask for either.
    bool ads = settings.fill || settings.loadError;
    AdSdk::install(ads ? std::make_shared<HouseAdSdk>(settings) : nullptr);
    MediationSdk::install(std::make_shared<HouseMediationSdk>(settings));
    ConsentSdk::install(ads ? std::make_shared<HouseConsentSdk>(settings) : nullptr);
}
