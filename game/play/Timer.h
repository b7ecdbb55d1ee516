#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Text;
class Image;
struct Color;

// The question's countdown: whole seconds down from timeSeconds with a sub-second
// counter in hundredths, shown in a text and as the fill of a bar.
class Timer : public Component {
  public:
    float minutes = 0;
    float seconds = 0;
    float miliseconds = 0;
    bool isTimeFinish = false;
    bool isPauseTime = true;
    int timeSeconds = 200;
    Ref<Text> textTime;
    Ref<Image> timeBar;

    void onCreate() override;
    void onUpdate() override;

    void startTime();
    void resetTime();
    void pause() { isPauseTime = true; }
    Sequence quitPause();
    // Seconds elapsed, counted as the display counts them: 1 during the first second.
    int getSecondsToFinish() const;
    void upTime(float secondsUp) { seconds += secondsUp; }
    void setBarColor(const Color& c);

  private:
    void display();
};
