#pragma once

// Tells the player, once, that the game cannot save: the preferences store goes on in
// memory when its file cannot be written, and raises a signal; this turns the signal
// into a toast through the translation table. A damaged store file set aside gets a
// toast of its own (one, however many files it was). The toast waits for the first frame
// with a scene and no other toast, and stays across scene changes so it is seen.
class PrefsNotice {
  public:
    static constexpr const char* TEXT_TAG = "prefs_not_saved";
    // A damaged preferences or games file was set aside and a fresh one started.
    static constexpr const char* REPLACED_TAG = "store_file_replaced";
    static constexpr double SECONDS = 5;

    // Listens to the process-wide store; a fall-back that already happened is shown too.
    static void install();
    // How many notices of a store set aside were put on screen.
    static int replacedShown() { return replacedShown_; }
    // How many notices were put on screen in this process.
    static int shown() { return shown_; }
    static void resetForTests();

  private:
    static void showWhenPossible();
    static void request();
    static inline bool pending_ = false;
    static inline bool replacedPending_ = false;
    static inline int replacedShown_ = 0;
    static inline int shown_ = 0;
};
