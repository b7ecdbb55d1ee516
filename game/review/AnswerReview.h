#pragma once
#include <optional>
#include <string>
#include <vector>

// The answers of the last game, one stored line per answered question under "REVIEW_<n>"
// (n the level, 1 to 10), each written at the reveal, so a crash loses at most the answer
// being revealed. Emptied when a new game starts.
class AnswerReview {
  public:
    static constexpr int LEVELS = 10;

    struct Entry {
        int level = 0;
        std::string question;
        std::string pick; // empty for a time-out
        std::string right;
        int seconds = 0;
        int points = 0;
        bool timeOut = false;
        bool helpUsed = false;
        bool operator==(const Entry&) const = default;
    };

    static std::string key(int level);
    static void record(const Entry& e);
    // The stored answers in level order; a damaged or missing line is left out.
    static std::vector<Entry> load();
    static void clear();

    // One line: fields joined by tabs; tabs and line breaks in the texts become spaces.
    static std::string encode(const Entry& e);
    static std::optional<Entry> decode(const std::string& line);
};
