#pragma once
#include <string>

// One copy of the game per data folder: two copies on one folder would share the level
// and the current question and lose each other's coin updates. The lock is an flock on
// a file in the folder, held until the object goes (the kernel drops it when the
// process ends, however it ends); programs the game starts do not inherit it.
class DataFolderLock {
  public:
    static constexpr const char* FILE_NAME = "marlune.lock";
    enum class Result {
        Held,   // this process has the folder
        Busy,   // another process has it
        Failed, // no lock file could be made (a read-only folder); nothing is held
    };

    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Result acquire(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }
    // Why the last acquire did not hold the lock.
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};
