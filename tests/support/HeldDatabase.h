#pragma once
#include <chrono>
#include <sqlite3.h>
#include <string>
#include <thread>

// Another connection that holds a database file with an exclusive lock for a moment
// and then lets go, as a second copy of the game or an install in progress does. A
// connection opened meanwhile must wait for it rather than fail at its first statement.
class HeldDatabase {
  public:
    HeldDatabase(const std::string& path, std::chrono::milliseconds hold) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        release_ = std::thread([this, hold] {
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    ~HeldDatabase() {
        release_.join();
        sqlite3_close(db_);
    }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;
    bool locked() const { return locked_; }

  private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
    std::thread release_;
};
