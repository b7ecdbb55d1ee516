/*
 * Keeps one colour and one picture per theme and looks them up by number. setThemeLooks has to run
 * before the getters are useful, since until then the sprite pointers are null.
 */
#include "ThemeLooks.h"
#include "engine/res/Resources.h"
#include "framework/ui/Style.h"
#include <string>

Color ThemeLooks::getColor(int pos) const {
    switch (pos) {
    case 1:
        return colorCiencia;
    case 2:
        return colorLiteratura;
    case 3:
        return colorHistoria;
    case 4:
        return colorEntretenimiento;
    case 5:
        return colorGeografia;
    case 6:
        return colorEsports;
    // Takes 7 as well as numbers outside the range, such as the 0 that stands for no theme chosen.
    default:
        return colorTot;
    }
}

std::shared_ptr<Sprite> ThemeLooks::getSpriteTema(int pos) const {
    switch (pos) {
    case 1:
        return temaCiencia;
    case 2:
        return temaLiteratura;
    case 3:
        return temaHistoria;
    case 4:
        return temaEntreteniment;
    case 5:
        return temaGeografia;
    case 6:
        return temaEsports;
    default:
        return temaTot;
    }
}

void ThemeLooks::setThemeLooks() {
    // Position decides the theme: entry 0 is theme 1 and entry 6 is theme 7. The order here and in
    // the sprite list must match the cases of both getters, or a theme would show another's look.
    Color* colors[] = {&colorCiencia,   &colorLiteratura, &colorHistoria, &colorEntretenimiento,
                       &colorGeografia, &colorEsports,    &colorTot};
    std::shared_ptr<Sprite>* sprites[] = {
        &temaCiencia,   &temaLiteratura, &temaHistoria, &temaEntreteniment,
        &temaGeografia, &temaEsports,    &temaTot};
    for (int theme = 1; theme <= 7; ++theme) {
        *colors[theme - 1] = Style::themeColor(theme);
        *sprites[theme - 1] = Resources::sprite(std::string("theme_") + Style::themeKey(theme));
    }
}
