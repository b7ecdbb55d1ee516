#pragma once
#include "engine/app/Application.h"
#include "engine/app/DataFolderLock.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/app/PrefsNotice.h"
#include "framework/config/GameConfig.h"
#include "framework/log/Logs.h"
#include <iostream>
#include <string>

// The private data folder at start-up: an empty name is refused (it would put the log,
// the preferences and the question databases at the top of the file system), the
// folder is held against a second copy of the game for the life of the process, and
// the log and the preferences are opened in it. The debug setting takes effect here,
// before the game logs anything.
class DataFolder {
  public:
    // 0 when the game can go on; otherwise the exit status, with the reason on `err`.
    static int open(const std::string& dir, std::ostream& err = std::cerr) {
        if (dir.empty()) {
            err << "The data folder name is empty; give --data-dir the folder the game "
                   "keeps its log, preferences and question databases in.\n";
            return 2;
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
