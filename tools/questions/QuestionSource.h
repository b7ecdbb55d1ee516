#pragma once
#include "QuestionRow.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Reads a question source: TAB-separated UTF-8 with the header line
// "id theme difficulty question solution wrong1 wrong2 wrong3". Every fault is reported
// as "FILE:LINE: field NAME: what is wrong", and a faulty row is left out.
class QuestionSource {
  public:
    // A bank is well under a megabyte; anything far larger is no source for read(), which
    // keeps every row. stream() keeps none and reads a file of any size.
    static constexpr uint64_t MAX_FILE_BYTES = 16u << 20;
    static constexpr size_t MAX_LINE_BYTES = 4096;
    // What fits the question card and an answer button, in characters (code points).
    static constexpr size_t MAX_QUESTION_CHARS = 120;
    static constexpr size_t MAX_ANSWER_CHARS = 40;

    struct Result {
        std::vector<QuestionRow> rows;
        std::vector<std::string> errors;
        // Ids of rows left out for a fault: another file's row of the same id is not
        // "missing" here, it is faulty.
        std::set<int32_t> faultyIds;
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

    // Only a regular file of at most MAX_FILE_BYTES is read: a device or a pipe would
    // never end.
    static Result read(const std::string& path);
    // The same checks, a line at a time: each good row goes to `onRow` as soon as it is
    // read and is not kept (the result's rows stay empty). Faults are collected as by read().
    static Result stream(const std::string& path,
                         const std::function<void(const QuestionRow&)>& onRow);
    // `name` is what messages call the file.
    static Result parse(const std::string& text, const std::string& name);
};
