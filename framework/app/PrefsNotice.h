#pragma once

// Tells the player, once, that the game cannot save: the preferences store goes on in
// memory when its file cannot be written, and raises a signal; this turns the signal
// into a toast through the translation table. The toast waits for the first frame
// with a scene and no other toast, and stays across scene changes so it is seen.
class PrefsNotice {
  public:
    static constexpr const char* TEXT_TAG = "prefs_not_saved";
    static constexpr double SECONDS = 5;

    // Listens to the process-wide store; a fall-back that already happened is shown too.
    static void install();
    // How many notices were put on screen in this process.
    static int shown() { return shown_; }
    static void resetForTests();

  private:
    static void showWhenPossible();
    static inline bool pending_ = false;
    static inline int shown_ = 0;
};
