#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

class Text;

// The coin wallet: the balance lives only in the preferences store, read afresh on
// every call. The component registers its screen's counter; the last one created is
// the one refreshed, and a counter whose screen is gone is skipped.
class CoinsHelper : public Component {
  public:
    static inline const std::string gameCoins = "game_coins";

    Ref<Text> TextCoins;

    static int getCoins();
    static std::string getCoinsString();
    static void saveCoins(int coins);
    // Credits of less than 1 change nothing.
    static void upCoins(int coins);
    // "+ N" toast (whatever N), then the credit.
    static void upCoins(Component* component, int coins);
    // No balance check: callers ask haveCoins first.
    static void downCoins(int coins);
    static void downCoins(Component* component, int coins);
    static bool haveCoins(int coins);
    static void updateCoins();

    void onCreate() override;

    static void resetForTests() { textCoinsStatic = nullptr; }

  private:
    static inline Ref<Text> textCoinsStatic;
};
