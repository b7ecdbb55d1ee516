#pragma once
#include "engine/app/Application.h"
#include "engine/app/DataFolderLock.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/app/PrefsNotice.h"
#include "framework/config/GameConfig.h"
#include "framework/log/Logs.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

// The private data folder at start-up: an empty name is refused (it would put the log,
// the preferences and the question databases at the top of the file system), the
// folder is held against a second copy of the game for the life of the process, and
// the log and the preferences are opened in it. The debug setting takes effect here,
// before the game logs anything.
class DataFolder {
  public:
    // Why the game cannot keep its data in `dir` (created when missing), or "" when it
    // can: it must be a folder the game can write a file into and sync.
    static std::string unusable(const std::string& dir) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(dir, ec);
        const std::string named = "The data folder '" + dir + "'";
        const std::string elsewhere = " or give the game another folder with --data-dir.";
        if (!fs::is_directory(dir, ec)) {
            if (fs::exists(dir, ec))
                return named + " is not a folder (a file has that name): move the file away," +
                       elsewhere;
            return named + " cannot be created (" + ec.message() + "): create it yourself," +
                   elsewhere;
        }
        // A small real write, synced: a read-only or full disk answers here rather than in
        // the middle of a game.
        std::string probe = dir + "/.marlune-write-check";
        ::unlink(probe.c_str());
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        int error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            char block[4096] = {};
            if (::write(fd, block, sizeof block) != ssize_t(sizeof block) || ::fsync(fd) != 0)
                error = errno ? errno : ENOSPC;
            ::close(fd);
            ::unlink(probe.c_str());
        }
        if (error == 0) return "";
        if (error == ENOSPC || error == EDQUOT)
            return named + " is full: free some space on its disk," + elsewhere;
        if (error == EROFS || error == EACCES || error == EPERM)
            return named + " cannot be written (" + std::strerror(error) + "): make it writable," +
                   elsewhere;
        return named + " cannot be written (" + std::strerror(error) + ")." + " Check it," +
               elsewhere;
    }

    // 0 when the game can go on; otherwise the exit status, with the reason on `err`.
    static int open(const std::string& dir, std::ostream& err = std::cerr) {
        if (dir.empty()) {
            err << "The data folder name is empty; give --data-dir the folder the game "
                   "keeps its log, preferences and question databases in.\n";
            return 2;
        }
        if (std::string why = unusable(dir); !why.empty()) {
            err << why << "\n";
            return 1;
        }
        Application::setPersistentDataPath(dir);
        static DataFolderLock lock;
        DataFolderLock::Result held = lock.acquire(dir);
        if (held == DataFolderLock::Result::Busy) {
            err << Application::productName() << " is already running with the data folder '" << dir
                << "'. Close that copy first, or give this one another folder with "
                   "--data-dir.\n";
            return 1;
        }
        Log::openFile(dir + "/log.txt");
        if (held == DataFolderLock::Result::Failed)
            Log::warning("The data folder cannot be locked (" + lock.error() +
                         "); a second copy of the game would not be stopped.");
        Logs::isDebug = GameConfig::isDebug();
        Prefs::open(dir + "/prefs.db");
        PrefsNotice::install();
        return 0;
    }
};
