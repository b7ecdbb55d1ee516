#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

class Text;

// The main scene's daily-challenge card: the streak under its title, and the button that
// starts the day's challenge. Back on the main scene a challenge left unfinished ends.
class DailyCard : public Component {
  public:
    Ref<Text> textStreak;
    void onStart() override;
    void buttonClickDaily();
};

// The results of a daily challenge: the title, the streak (or why the game did not
// score) and the share text with the date and the score.
class DailyResults : public Component {
  public:
    Ref<Text> labelScore, textBest, textDaily, textStreak;
    std::string shareText;
    void onEnable() override;
    bool shown() const { return shown_; }

  private:
    bool shown_ = false;
};
