/*
 * Keeps a short history of question ids as one comma-separated preference string. Each call reads
 * and parses that string again, so no state is held in memory, and add() writes the whole list
 * back.
 */
#include "SeenQuestions.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/config/GameConfig.h"
#include "framework/i18n/Idioma.h"
#include "game/state/GamePref.h"
#include <algorithm>
#include <charconv>

bool SeenQuestions::enabled() {
    return GameConfig::flag("fresh_questions", true);
}

// Game mode 2 with the language "EN" gives "SEEN_2EN". The mode is the one chosen, so a game over
// all themes has a list of its own.
std::string SeenQuestions::key() {
    return "SEEN_" + std::to_string(GamePref::getGameMode()) + Idioma::getIdioma();
}

std::vector<std::string> SeenQuestions::ids() {
    std::vector<std::string> out;
    std::string text = Prefs::getString(key(), "");
    size_t start = 0;
    // The bound includes size() so that a trailing comma ends in an empty piece, which is dropped:
    // "7,x,12," gives 7 and 12.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string id =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int64_t value = 0;
        auto [p, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
        if (!id.empty() && ec == std::errc() && p == id.data() + id.size())
            out.push_back(std::to_string(value));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (out.size() > LIMIT) out.erase(out.begin(), out.end() - LIMIT);
    return out;
}

bool SeenQuestions::contains(int64_t id) {
    auto all = ids();
    return std::find(all.begin(), all.end(), std::to_string(id)) != all.end();
}

void SeenQuestions::add(int64_t id) {
    auto all = ids();
    std::string s = std::to_string(id);
    // Removed before it is appended, so an id occurs once: adding 7 to "5,7,9" gives "5,9,7".
    all.erase(std::remove(all.begin(), all.end(), s), all.end());
    all.push_back(s);
    if (all.size() > LIMIT) all.erase(all.begin(), all.end() - LIMIT);
    std::string text;
    for (const auto& one : all)
        text += (text.empty() ? "" : ",") + one;
    Prefs::setString(key(), text);
}
