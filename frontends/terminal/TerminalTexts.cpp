/*
 * Looks up wording through two callbacks that the game installs, falling back to English or to
 * empty words while a callback is unset.
 */
#include "frontends/terminal/TerminalTexts.h"
#include <cctype>

namespace {
// A function-local static is built on first use, so a setter may run even during static
// initialisation.
TerminalTexts::Translate& translateFn() {
    static TerminalTexts::Translate fn;
    return fn;
}
TerminalTexts::PictureText& pictureFn() {
    static TerminalTexts::PictureText fn;
    return fn;
}
} // namespace

void TerminalTexts::setPictureText(PictureText pictureText) {
    pictureFn() = std::move(pictureText);
}

TerminalTexts::PictureWords TerminalTexts::picture(const std::string& sprite) {
    return pictureFn() ? pictureFn()(sprite) : PictureWords{};
}

void TerminalTexts::setTranslate(Translate translate) {
    translateFn() = std::move(translate);
}

std::string TerminalTexts::text(const std::string& tag, const std::string& english) {
    if (!translateFn()) return english;
    std::string t = translateFn()(tag);
    // A table that echoes an unknown tag counts as having no translation.
    return t.empty() || t == tag ? english : t;
}

// "Sound on" is looked up as "sound_on".
std::string TerminalTexts::label(const std::string& readable) {
    std::string tag;
    for (char c : readable)
        tag += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return text(tag, readable);
}
