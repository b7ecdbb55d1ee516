#pragma once
#include <string>

// What a picture of the game says in words, for a front end that shows no pictures (the
// terminal): a theme's picture its name, a star a star, the coin the word for coins; ""
// for a picture that is only decoration.
std::string pictureWords(const std::string& sprite);
