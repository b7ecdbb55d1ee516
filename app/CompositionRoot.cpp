#include "app/CompositionRoot.h"
#include "app/PictureWords.h"
#include "engine/app/Application.h"
#include "framework/ads/AdSdk.h"
#include "framework/ads/MediationSdk.h"
#include "framework/config/GameConfig.h"
#include "framework/games_services/PlayGames.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/os/OsBridge.h"
#include "framework/util/Util.h"
#include "frontends/terminal/TerminalTexts.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameHooks.h"
#include "services/ads/AdStandInSettings.h"
#include "services/ads/HouseAdSdk.h"
#include "services/ads/HouseConsentSdk.h"
#include "services/ads/HouseMediationSdk.h"
#include "services/games/GamesScreens.h"
#include "services/games/LocalGamesClient.h"
#include "services/os/OsBridges.h"
#include "services/tts/EspeakSpeechBridge.h"

namespace {
// Fill and failures of the house networks and the consent form come from the game's
// settings ("ads_fill", "ads_load_error", "ads_display_error", "ads_close_delay",
// "ads_video_seconds", "consent"; MARLUNE_ADS_FILL=0 and so on in the environment).
AdStandInSettings adSettings() {
    AdStandInSettings s =
        AdStandInSettings::fromLookup([](const std::string& key) { return GameConfig::find(key); });
    s.translate = [](const std::string& tag) { return Idioma::getText(tag); };
    s.clickUrl = Util::makerSocialPage();
    return s;
}

std::shared_ptr<GamesClient> localGamesService() {
    auto local = std::make_shared<LocalGamesClient>(PlayGames::gamesProject());
    // The settings file can choose the sign-in ending too; the environment variable
    // wins, as for every setting.
    if (auto mode = GameConfig::find(CompositionRoot::CONFIG_SIGNIN)) {
        if (auto m = LocalGamesClient::parseSignInMode(*mode))
            local->setSignInMode(*m);
        else
            Logs::warn(std::string("PlayGames: ") + CompositionRoot::CONFIG_SIGNIN +
                       " must be succeed, fail, cancel or never, not \"" + *mode + "\".");
    }
    if (auto name = GameConfig::find(CompositionRoot::CONFIG_PLAYER_NAME);
        name && !local->setPlayerName(*name))
        Logs::warn(std::string("PlayGames: ") + CompositionRoot::CONFIG_PLAYER_NAME +
                   " must be 1 to 64 bytes of text without control characters.");
    return local;
}
} // namespace

void CompositionRoot::compose(Parts parts) {
    OsBridge::install(parts.osBridge ? std::move(parts.osBridge)
                                     : makeOsBridge(Application::platform()));
    // Whatever opens a URL goes through the same scheme check as the game's own links, and
    // a link nothing on the machine opened is put where the player can use it.
    Application::setOpenUrlHandler([](const std::string& url) { Util::goToURL(url); });
    OsBridge::current()->setNothingOpened([](const std::string& url) { Util::nothingOpened(url); });

    if (!parts.ads || !parts.mediation || !parts.consent) {
        AdStandInSettings s = adSettings();
        // No fill by choice is how a player plays without ads: no ad network to ask then,
        // rather than one whose every answer is logged as a failed load, and so no consent
        // to ask for either.
        bool ads = s.fill || s.loadError;
        if (!parts.ads && ads) parts.ads = std::make_shared<HouseAdSdk>(s);
        if (!parts.mediation) parts.mediation = std::make_shared<HouseMediationSdk>(s);
        if (!parts.consent && ads) parts.consent = std::make_shared<HouseConsentSdk>(s);
    }
    AdSdk::install(parts.ads);
    MediationSdk::install(parts.mediation);
    ConsentSdk::install(parts.consent);

    // The terminal and the games screens know no translation table of their own: they
    // read the game's.
    auto translate = [](const std::string& tag) { return Idioma::getText(tag); };
    TerminalTexts::setTranslate(translate);
    TerminalTexts::setPictureText(pictureWords);
    GamesScreens::setTranslate(translate);

    PlayGames::setClient(parts.games ? parts.games : localGamesService());
    // Speech: espeak-ng on the desktop; without a sound device it only counts samples.
    TextToSpeechBridge::install(parts.speech ? std::move(parts.speech)
                                             : std::make_unique<EspeakSpeechBridge>());

    installGameHooks();
    registerGameScenes();
}
