#pragma once
#include "engine/res/Resources.h"
#include "framework/ui/Style.h"
#include <string>

// Fills the seven theme colours and pictures that the game and results controllers
// both carry, from the one style.
template <typename Controller> void setThemeLooks(Controller* c) {
    c->colorCiencia = Style::themeColor(1);
    c->colorLiteratura = Style::themeColor(2);
    c->colorHistoria = Style::themeColor(3);
    c->colorEntretenimiento = Style::themeColor(4);
    c->colorGeografia = Style::themeColor(5);
    c->colorEsports = Style::themeColor(6);
    c->colorTot = Style::themeColor(7);
    auto sprite = [](int theme) { return Resources::sprite(std::string("theme_") + Style::themeKey(theme)); };
    c->temaCiencia = sprite(1);
    c->temaLiteratura = sprite(2);
    c->temaHistoria = sprite(3);
    c->temaEntreteniment = sprite(4);
    c->temaGeografia = sprite(5);
    c->temaEsports = sprite(6);
    c->temaTot = sprite(7);
}
