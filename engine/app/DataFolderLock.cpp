/*
 * Holds a folder by keeping a locked file open; the descriptor is the whole state, and -1 means
 * nothing is held.
 */
#include "DataFolderLock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder) {
    // An flock belongs to the open file, so locking the same folder again through a second
    // descriptor would report Busy against ourselves. A failed acquire therefore also gives up the
    // earlier lock.
    release();
    std::string path = folder + "/" + FILE_NAME;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open '" + path + "': " + std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        bool busy = errno == EWOULDBLOCK;
        error_ = busy ? "'" + path + "' is held by another process"
                      : "cannot lock '" + path + "': " + std::strerror(errno);
        ::close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    fd_ = fd;
    error_.clear();
    return Result::Held;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the only descriptor drops the flock
    fd_ = -1;
}
