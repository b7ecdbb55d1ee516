#pragma once
#include <string>
#include <vector>

// What the games service knows about this game: its leaderboards and achievements with
// their titles, as set up in the service's project. A title or description may be a
// translation tag: the screens show it in the player's language at the time they open,
// with the translation of `subject` in place of "{name}". Scores and unlocks for identifiers
// that are not listed here are refused, as the service refuses unknown ones.
struct GamesProject {
    struct Leaderboard {
        std::string id;
        std::string title;
        std::string subject = {};
    };
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
        int totalSteps = 0; // 0: a standard achievement; more: incremental
        std::string subject = {};
    };
    std::vector<Leaderboard> leaderboards;
    std::vector<Achievement> achievements;

    const Leaderboard* leaderboard(const std::string& id) const {
        for (auto& l : leaderboards)
            if (l.id == id) return &l;
        return nullptr;
    }
    const Achievement* achievement(const std::string& id) const {
        for (auto& a : achievements)
            if (a.id == id) return &a;
        return nullptr;
    }
};
