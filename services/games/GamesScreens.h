#pragma once
#include "GamesOverlay.h"
#include <functional>
#include <string>
#include <vector>

class SceneObject;

// Draws the games screens (all leaderboards, one leaderboard, achievements, the
// saved-game picker) as one kind of overlay: a white card with a title, a line under
// it, up to MAX_ROWS rows and a close button. Only one games screen is open at a time.
class GamesScreens {
  public:
    static constexpr int MAX_ROWS = 8;

    struct Row {
        std::string objectName; // unique on the screen, so scripts can click it
        std::string title;
        std::string detail;
        std::function<void(GamesOverlay&)> onClick;  // none: the row is only text
        std::function<void(GamesOverlay&)> onDelete; // adds a delete button
        bool done = false;                           // an unlocked achievement: the detail in green
    };
    struct Screen {
        std::string title;
        std::string subtitle;
        std::vector<Row> rows;
        std::string emptyText; // shown when there are no rows
    };

    using Translate = std::function<std::string(const std::string& tag)>;
    // Installs the game's translation table for the screens' own texts (none: English).
    static void setTranslate(Translate translate);
    // The translation of `tag`, or `fallback` when there is none.
    static std::string text(const std::string& tag, const std::string& fallback);
    // `pattern` with "{key}" replaced by `value`.
    static std::string fill(std::string pattern, const std::string& key, const std::string& value);

    // Closes the open games screen (as the player would) and shows this one.
    static GamesOverlay* show(const Screen& screen);
    // The games screen on top, or nullptr.
    static GamesOverlay* current();

  private:
    static void buildRow(SceneObject* list, const Row& row, int index, GamesOverlay* overlay);
};
