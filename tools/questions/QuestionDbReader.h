#pragma once
#include "QuestionRow.h"
#include <string>
#include <vector>

// Reads a built question database back into plain rows, for maintainers.
class QuestionDbReader {
  public:
    // `path` is an archive (XX.zip, of which only XX.rar is unpacked into a temporary
    // folder, under the limits and checks of the game's install) or the database itself
    // (XX.rar). Texts are decoded with the configured pass phrase and salt. Throws
    // std::runtime_error saying what was wrong.
    static std::vector<QuestionRow> read(const std::string& path);
};
