#pragma once
#include "QuestionRow.h"
#include <string>
#include <vector>

// Reads a question source: TAB-separated UTF-8 with the header line
// "id theme difficulty question solution wrong1 wrong2 wrong3". Every fault is reported
// as "FILE:LINE: field NAME: what is wrong", and a faulty row is left out.
class QuestionSource {
  public:
    struct Result {
        std::vector<QuestionRow> rows;
        std::vector<std::string> errors;
        bool ok() const { return errors.empty(); }
    };

    static const std::vector<std::string>& fields();
    static const std::vector<std::string>& themeNames();
    // "history" gives 3 (the game's numbering); 0 for an unknown name.
    static int32_t themeNumber(const std::string& name);
    // The table's theme number for a game theme: history and entertainment, geography and
    // sports trade places. It is its own inverse, and the game's selection maps the same way.
    static int32_t tableTheme(int32_t tema);
    // "en.tsv" gives "EN"; empty when the file name is not a two-letter code.
    static std::string languageCode(const std::string& path);

    static Result read(const std::string& path);
    // `name` is what messages call the file.
    static Result parse(const std::string& text, const std::string& name);
};
