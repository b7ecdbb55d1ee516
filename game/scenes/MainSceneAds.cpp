#include "MainSceneAds.h"
#include "engine/core/Runtime.h"
#include "framework/ads/AdmobSmall.h"
#include "framework/ads/FullBanner.h"
#include "framework/ads/LevelPlayInit.h"
#include "framework/ads/UmpManager2.h"

void MainSceneAds::build(Runtime& rt) {
    // The pacer lives on a root of its own and survives scene changes: a later load of
    // this scene hands the consent flow the run's pacer instead of a copy.
    FullBanner* pacer = FullBanner::instance();
    if (!pacer) pacer = rt.createObject("Ads")->addComponent<FullBanner>();

    SceneObject* banner = rt.createObject("Banner");
    auto* small = banner->addComponent<AdmobSmall>();
    small->isTop = false;

    SceneObject* consent = rt.createObject("Consent");
    consent->addComponent<LevelPlayInit>();
    auto* ump = consent->addComponent<UmpManager2>();
    ump->fullBanner = pacer;
    ump->admobSmall = small;
}
