#pragma once
#include "framework/ads/FullBanner.h"
#include "framework/ads/LevelPlayInit.h"
#include "framework/app/FrameworkTemplates.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/config/AppParams.h"
#include "framework/config/GameConfig.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/os/OsBridge.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetworks.h"
#include <functional>

// The engine fixture with fake ad networks installed and the framework templates
// registered.
class FrameworkFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ads = std::make_shared<FakeAdSdk>();
        mediation = std::make_shared<FakeMediationSdk>();
        consent = std::make_shared<FakeConsentSdk>();
        AdSdk::install(ads);
        MediationSdk::install(mediation);
        ConsentSdk::install(consent);
        registerFrameworkTemplates();
    }
    // Registers and loads a scene built by `build` (its root objects made with rt()).
    void loadScene(
        const std::string& name, std::function<void(Runtime&)> build = [](Runtime&) {}) {
        if (!rt().hasScene(name)) rt().registerScene(name, std::move(build));
        rt().loadSceneNow(name);
    }
    // A scene holding the pacer; after one frame it is the run's instance.
    FullBanner* sceneWithPacer(const std::string& name = "MainScene") {
        loadScene(name, [](Runtime& r) { r.createObject("Ads")->addComponent<FullBanner>(); });
        frames(1);
        return FullBanner::instance();
    }
    std::shared_ptr<FakeAdSdk> ads;
    std::shared_ptr<FakeMediationSdk> mediation;
    std::shared_ptr<FakeConsentSdk> consent;
};
