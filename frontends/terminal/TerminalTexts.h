#pragma once
#include <functional>
#include <string>

// The terminal's own texts (its help line, the names of buttons that show only a picture)
// in the player's language. The game installs its translation table at start-up; without
// one they read in English.
class TerminalTexts {
  public:
    using Translate = std::function<std::string(const std::string& tag)>;
    static void setTranslate(Translate translate);
    // The translation of `tag`, or `english` when there is none.
    static std::string text(const std::string& tag, const std::string& english);
    // A button label made from an object or picture name ("sound_on" reads "Sound on"),
    // translated when the name is also a translation tag.
    static std::string label(const std::string& readable);

    // What a picture says in words where no picture can be shown: the game names its
    // pictures (a theme's name for its picture, a star for a star); no text for one that
    // is only decoration. Some say something only as a value's caption (the coin beside
    // a balance, not a coin flying across the screen).
    struct PictureWords {
        std::string text;
        bool onlyAsCaption = false;
        // Read as part of the button it sits on (a verdict's mark on an answer).
        bool onButton = false;
    };
    using PictureText = std::function<PictureWords(const std::string& sprite)>;
    static void setPictureText(PictureText pictureText);
    static PictureWords picture(const std::string& sprite);
};
