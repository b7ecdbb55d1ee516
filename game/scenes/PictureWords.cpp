/*
 * Maps a sprite name to a star symbol or a translated word, with an empty string for the rest.
 */
#include "game/scenes/PictureWords.h"
#include "framework/i18n/Idioma.h"

std::string pictureWords(const std::string& sprite) {
    if (sprite == "star") return "\u2605";
    if (sprite == "star_empty") return "\u2606";
    if (sprite == "coin") return Idioma::getText("coins");
    if (sprite.rfind("theme_", 0) == 0) {
        std::string name = Idioma::getText(sprite);
        // Getting the key itself back counts as having no translation, so the raw key is not
        // shown.
        return name == sprite ? "" : name;
    }
    return "";
}
