#pragma once
#include "EventInbox.h"
#include "engine/core/Component.h"
#include <atomic>
#include <memory>
#include <string>

// Starts the mediation SDK as soon as it is created, once per run: the success flag
// gates the rewarded videos. A failed start leaves the flag down, so the next creation
// of the component tries again. It does not wait for consent.
//
// The SDK reports on its own thread; the reports are logged on the main thread, in the
// update of a live LevelPlayInit (the flag itself is atomic, readable at once).
class LevelPlayInit : public Component {
  public:
    static bool isLevelPlayEnable() { return isLevelPlayEnable_.load(); }

    static void startLevelPlay();
    static void SdkInitializationCompletedEvent(const std::string& config);
    static void SdkInitializationFailedEvent(const std::string& error);

    void onCreate() override { startLevelPlay(); }
    void onUpdate() override { handleEvents(); }
    // Logs what the SDK reported so far (the update does this every frame).
    static void handleEvents();

    static void resetForTests();

  private:
    struct Event {
        bool ok;
        std::string text;
    };
    static inline std::atomic<bool> isLevelPlayEnable_{false};
    static inline std::shared_ptr<EventInbox<Event>> inbox_ = std::make_shared<EventInbox<Event>>();
};
