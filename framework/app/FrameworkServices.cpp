#include "FrameworkServices.h"
#include "engine/app/Application.h"
#include "framework/config/GameConfig.h"
#include "framework/i18n/Idioma.h"
#include "framework/os/OsBridge.h"
#include "framework/tts/TextToSpeechBridge.h"
#include "framework/util/Util.h"
#include "services/ads/AdStandIns.h"
#include "services/os/OsBridges.h"
#include "services/tts/EspeakSpeechBridge.h"

void installFrameworkServices() {
    OsBridge::install(makeOsBridge(Application::platform()));
    // Whatever opens a URL goes through the same scheme check as the game's own links.
    Application::setOpenUrlHandler([](const std::string& url) { Util::goToURL(url); });

    AdStandInSettings s =
        AdStandInSettings::fromLookup([](const std::string& key) { return GameConfig::find(key); });
    s.translate = [](const std::string& tag) { return Idioma::getText(tag); };
    s.clickUrl = Util::makerSocialPage();
    installAdStandIns(s);

    // Speech: espeak-ng on the desktop; without a sound device it only counts samples.
    TextToSpeechBridge::install(std::make_unique<EspeakSpeechBridge>());
}
