#pragma once
#include <functional>
#include <string>

// The clipboard of the front end that shows the game: SDL's in the window, the
// terminal's own (the OSC 52 escape) in the terminal; none headless.
class Clipboard {
  public:
    using Handler = std::function<bool(const std::string& text)>;
    static void setHandler(Handler h) { handler_ = std::move(h); }
    // False when no front end offers a clipboard or it refused the text.
    static bool copy(const std::string& text) { return handler_ && handler_(text); }
    static void resetForTests() { handler_ = nullptr; }

  private:
    static inline Handler handler_;
};
