#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <cstdint>

class Button;
class SceneObject;

// Asks the player to rate the game once it has been started often enough (8 counted
// starts of its scene) over long enough (2 days since the first counted start), unless a
// notice was shown in the same scene start. Rate now opens the store page and silences
// it for good; no thanks starts the count again.
class DialogRateUs : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "DialogRateUs";
    static inline const std::string DONT_SHOW_AGAIN = "dontShowAgainRate2";
    static inline const std::string FIRST_LAUNCH = "FirtsLaunch";
    static inline const std::string LAUNCH_COUNT = "LaunchCount1";

    Ref<SceneObject> body;

    // Whole seconds from 1970-01-01 00:00 UTC to now (the name is the maker's).
    static int64_t GetCurrentUnixTimestampMillis();
    void onStart() override;

    // Builds the prompt under the dialog container.
    static DialogRateUs* build(SceneObject* container);

  private:
    static bool isDontShowAgain();
    static void dontShowAgain();
    static int32_t getLaunchCount();
    static void saveLaunchCount(int32_t count);
    static int32_t upLaunchCount() { return getLaunchCount() + 1; }
    static float getFirtsLaunch();
    static void saveFirtsLaunch();
    int64_t daysToMilis() const { return int64_t(DAYS_UNTIL_PROMPT) * 86400; }
    void hide();

    Ref<Button> buttonRateNow;
    Ref<Button> buttonNoThanks;
    int32_t DAYS_UNTIL_PROMPT = 2;
    int32_t LAUNCH_UNTIL_PROMPT = 8;
};
