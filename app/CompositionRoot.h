#pragma once
#include "framework/ads/AdSdk.h"
#include "framework/ads/ConsentSdk.h"
#include "framework/ads/MediationSdk.h"
#include "framework/games_services/GamesClient.h"
#include "framework/os/OsBridge.h"
#include "framework/tts/TextToSpeechBridge.h"
#include <memory>

// Where the game is put together. Every stand-in for what a phone provides (the OS
// bridge, the two ad networks, the games service and how its sign-in ends, speech) is made
// here and handed to the framework; then the game's hooks and scenes are registered.
// main() calls compose() once, after the data folder and the preferences are open; the
// scene tests call it too, passing their recording doubles for some of the parts.
class CompositionRoot {
  public:
    // A part left empty is made here as the game makes it.
    struct Parts {
        std::unique_ptr<OsBridge> osBridge;         // the running platform's bridge
        std::shared_ptr<AdSdk> ads;                 // the house ad network
        std::shared_ptr<MediationSdk> mediation;    // the house mediation
        std::shared_ptr<ConsentSdk> consent;        // the house consent form
        std::shared_ptr<GamesClient> games;         // the local games service
        std::unique_ptr<TextToSpeechBridge> speech; // espeak-ng
    };

    // Game-config key (or MARLUNE_GAMES_SIGNIN) choosing how the local games service's
    // sign-in ends: succeed, fail, cancel or never.
    static constexpr const char* CONFIG_SIGNIN = "games_signin";
    // Game-config key (or MARLUNE_PLAYER_NAME): the name shown on the local leaderboards.
    static constexpr const char* CONFIG_PLAYER_NAME = "player_name";

    static void compose(Parts parts = {});
};
