#pragma once
#include <cstdint>
#include <string>

// One question of a source file, texts in plain form.
struct QuestionRow {
    int32_t id = 0;
    std::string theme; // "science", "arts", "history", "entertainment", "geography", "sports"
    int32_t tema = 0;  // the game's theme number, 1 to 6
    int32_t difficulty = 0;
    std::string question;
    std::string solution;
    std::string wrong1;
    std::string wrong2;
    std::string wrong3;
    int line = 0; // where it came from, for messages
};
