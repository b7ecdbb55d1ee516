#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "framework/coins/CoinEffect.h"
#include "game/themes/ThemeLooks.h"
#include <memory>
#include <string>

class Image;
class SceneObject;
class Text;

// The results screen ("FinishGameScene"): the theme just played, its points, the
// theme's best score with a cup for a new best, the verdict, the coin grant flying into
// the counter, and the reports to the games service. Everything is read again from the
// stored game state each time the screen is shown; it never talks to the game itself.
class CanvasFinish : public Component, public ThemeLooks {
  public:
    // "+" and the coins won; the packet's label, so the coins count it down as they leave.
    Ref<Text> textCoins;
    Ref<Text> textActual;
    Ref<Text> textBest;
    Ref<Text> textCompleto;
    // The flying coins: template, spawn point, target (the counter), packet and label.
    std::string coinEffectPref = CoinEffect::TEMPLATE;
    Ref<SceneObject> coinsNewCoins;
    Ref<SceneObject> coinsUpMeter;
    Ref<SceneObject> paquetCoin;
    Ref<Text> textCoinDown;
    // Coins per game of 2 points or more.
    int coinsToUp = 10;
    // The balance this screen's grant must reach; paid in full when the screen goes.
    int finishCoins = 0;

    Ref<Image> imageTema;
    Ref<Image> colorImageTema; // tinted with the theme colour
    Ref<Image> imageCopa;      // its object starts hidden; shown for a new best

    // Button handlers.
    void openLeaderBoard();
    void openAchivements();
    void sharePoints();
    void buttonClickSiguiente();

    // "compartir_punts" with the application's name in place of every "#appname".
    static std::string shareMessage();

    void onEnable() override;
    void onDisable() override;

  private:
    bool granted_ = false; // this appearance granted coins
};
