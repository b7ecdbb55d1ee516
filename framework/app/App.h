#pragma once
#include "engine/core/Component.h"

// Start-up, in the scene the game opens first: the logging switch, the interface
// language on the very first launch, and the first-start coins once per installation.
class App : public Component {
  public:
    static constexpr int FIRST_START_COINS = 250;

    bool isDebugZelvo = true;

    static bool isFirstCoins();
    static void saveFirstCoins(int firtsCoins);

    // On creation, before any component of the scene starts: logging and language.
    void onCreate() override;
    // Before the first frame: the first-start coins.
    void onStart() override;
};
