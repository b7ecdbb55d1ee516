#pragma once
#include "frontends/terminal/TerminalTexts.h"
#include <string>

// What a picture of the game says in words, for a front end that shows no pictures (the
// terminal): a theme's picture its name, a flag its language, a star a star, the coin
// the word for coins (beside a balance only); nothing for a picture that is decoration.
TerminalTexts::PictureWords pictureWords(const std::string& sprite);
