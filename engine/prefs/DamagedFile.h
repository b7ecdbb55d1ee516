#pragma once
#include <functional>
#include <string>

// A store file that SQLite reports as damaged is kept, not destroyed: it is renamed to
// "<name>.corrupt-<date>" beside itself (its -wal and -shm files follow it, so the pair
// still opens together), and the store starts afresh under the old name.
class DamagedFile {
  public:
    // The name the file now has, or "" when it could not be moved (it is then left as it
    // is). A name already taken in the same second gets "-2", "-3", ... appended.
    static std::string setAside(const std::string& path);
    // Hears every file set aside (the game shows the player a notice).
    using Handler = std::function<void(const std::string& path, const std::string& keptAs)>;
    static void setHandler(Handler h) { handler_ = std::move(h); }
    // "2026-12-24T201500" for the wall clock's now, in UTC.
    static std::string stamp();

  private:
    static inline Handler handler_;
};
