#pragma once
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include <memory>

// The seven theme colours and pictures that the game and results controllers carry:
// 1 science, 2 literature, 3 history, 4 entertainment, 5 geography, 6 sports, anything
// else all themes.
class ThemeLooks {
  public:
    Color colorCiencia, colorLiteratura, colorHistoria, colorEntretenimiento, colorGeografia,
        colorEsports, colorTot;
    std::shared_ptr<Sprite> temaCiencia, temaLiteratura, temaHistoria, temaEntreteniment,
        temaGeografia, temaEsports, temaTot;

    Color getColor(int pos) const;
    std::shared_ptr<Sprite> getSpriteTema(int pos) const;
    // Fills every colour and picture from the game's style and art.
    void setThemeLooks();
};
