#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include <string>

// Fetches the maker's more-games list ("games.txt" in the folder the "more_games_url"
// setting names) once per start of its scene and writes its lines to the log. Without
// the setting (the default) nothing is requested.
class ReadMoreGames : public Component {
  public:
    static constexpr const char* FILE = "games.txt";
    static constexpr size_t MAX_BYTES = 64u << 10;

    ReadMoreGames();
    void onStart() override { readServerCopyLocal(); }
    void readServerCopyLocal();
    std::string getURL() const;
    std::string getURLImatge(const std::string& nomImage) const;
    bool hasServer() const { return !URL.empty(); }

  private:
    Sequence fetch();
    std::string URL;
};
