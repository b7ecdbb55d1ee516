#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The ids of the last questions the player was shown, per language and game theme, kept
// in the preferences store ("SEEN_<theme><language>", the newest last), so the next games
// prefer questions the player has not seen yet. On by default; the setting
// "fresh_questions" = 0 turns it off.
class SeenQuestions {
  public:
    static constexpr size_t LIMIT = 100;

    static bool enabled();
    static std::string key();
    // The kept ids, oldest first; anything in the stored text that is not an id is left out.
    static std::vector<std::string> ids();
    static bool contains(int64_t id);
    // Adds `id` as the newest (moving it up when already kept), dropping the oldest past
    // LIMIT.
    static void add(int64_t id);
};
