#include "app/PictureWords.h"
#include "framework/i18n/Idioma.h"

TerminalTexts::PictureWords pictureWords(const std::string& sprite) {
    if (sprite == "star") return {"\u2605"};
    if (sprite == "star_empty") return {"\u2606"};
    // A revealed answer's mark, after its text.
    if (sprite == "mark_right") return {"\u2713", false, true};
    if (sprite == "mark_wrong") return {"\u2717", false, true};
    if (sprite == "coin") return {Idioma::getText("coins"), true};
    // A theme's picture reads as its name, a flag as its language's.
    std::string tag = sprite.rfind("theme_", 0) == 0  ? sprite
                      : sprite.rfind("flag_", 0) == 0 ? "lang_" + sprite.substr(5)
                                                      : "";
    if (tag.empty()) return {};
    std::string name = Idioma::getText(tag);
    return {name == tag ? "" : name};
}
