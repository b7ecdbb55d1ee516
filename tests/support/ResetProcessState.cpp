/*
 * Gives every test the same starting point by calling the reset of one process-wide class after
 * another, and holds the seed from which the random generator is restarted. The order is the scene
 * first, then the engine's statics, the framework's and the game's. The seed is an input to a
 * reset and not part of what is reset: the test program's main sets it before the first call, and
 * each later call reads it again.
 */
#include "support/ResetProcessState.h"
#include "engine/app/Application.h"
#include "engine/app/Clipboard.h"
#include "engine/app/Orientation.h"
#include "engine/app/SceneCapture.h"
#include "engine/app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/image/Texture.h"
#include "engine/input/Input.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/UiEvents.h"
#include "framework/ads/AdSdk.h"
#include "framework/ads/AdmobSmall.h"
#include "framework/ads/ConsentSdk.h"
#include "framework/ads/FullBanner.h"
#include "framework/ads/LevelPlayInit.h"
#include "framework/ads/MediationSdk.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/coins/DailyCoinsManager.h"
#include "framework/config/AppParams.h"
#include "framework/config/GameConfig.h"
#include "framework/dialogs/DialogNotification.h"
#include "framework/games_services/PlayGames.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/menu/ButtonDropdown.h"
#include "framework/os/OsBridge.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "framework/shop/Shop.h"
#include "framework/ui/AspectUtility.h"
#include "framework/util/Random.h"
#include "game/questions/QuerysBDD.h"
#include "game/results/Frases.h"
#include "render/FrameRenderer.h"

namespace {
// Zero until setTestSeed is called, and kept from test to test.
uint32_t seed_ = 0;
} // namespace

uint32_t testSeed() {
    return seed_;
}

// Only stores the number; the generator takes it up at the next resetProcessState.
void setTestSeed(uint32_t seed) {
    seed_ = seed;
}

void resetProcessState() {
    // The scene goes first: its components may still reach the statics below while
    // they are disabled and destroyed.
    Runtime::resetForTests();
    // What a test installed here may refer to an event loop that ended with the test.
    LoopWake::install(nullptr);
    // Called for its effect: a wake still pending must not carry over into the next test.
    LoopWake::takePending();

    // Engine
    Application::resetForTests();
    Clipboard::resetForTests();
    Screen::resetForTests();
    Orientation::resetForTests();
    Resources::resetForTests();
    UiEvents::resetForTests();
    FocusManager::resetForTests();
    Input::resetForTests();
    Audio::resetForTests();
    FrameCapture::resetForTests();
    SceneCapture::resetForTests();
    WallClock::useSystemClock();
    Prefs::useMemory();
    // An empty handler, so that a callback holding on to a finished test's objects is not called
    // later.
    DamagedFile::setHandler({});
    FrameRenderer::shared().invalidate();

    // Framework
    Logs::resetForTests();
    GameConfig::resetForTests();
    AppParams::resetForTests();
    Idioma::resetForTests();
    OsBridge::resetForTests();
    AdSdk::resetForTests();
    MediationSdk::resetForTests();
    ConsentSdk::resetForTests();
    FullBanner::resetForTests();
    AdmobSmall::resetForTests();
    LevelPlayInit::resetForTests();
    CoinsHelper::resetForTests();
    DailyCoinsManager::resetForTests();
    Shop::resetForTests();
    SceneManagerZelvo::resetForTests();
    PlayGames::resetForTests();
    DialogNotification::resetForTests();
    ButtonDropdown::resetForTests();
    AspectUtility::resetForTests();
    // Restarts the sequence, so a test's draws do not depend on how many draws the tests before it
    // made. This is what lets a single failing test be replayed by itself with the printed seed.
    Random::seed(seed_);

    // Game
    QuerysBDD::respostes.clear();
    Frases::resetForTests();
}
