// marlune: reads the command line, sets up the data folders, puts the game together and
// runs the chosen front end.
#include "app/CommandLine.h"
#include "app/CompositionRoot.h"
#include "app/DataFolder.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "framework/config/GameConfig.h"
#include "frontends/Frontends.h"
#include <iostream>
#include <sqlite3.h>

int main(int argc, char** argv) {
    // SQLite gives each database (the preferences, the games store, the question bank and
    // their temporary ones) a block of 20 pages at its first read; our files are read a
    // few pages at a time, so pages are taken one by one as they are needed. Only before
    // SQLite starts.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    CommandLine cl;
    if (auto rc = cl.parse(argc, argv, CommandLine::here(), std::cout, std::cerr)) return *rc;
    if (cl.debug) GameConfig::set("debug", "1");
    if (cl.platform) Application::setPlatform(*cl.platform);

    if (int rc = DataFolder::open(cl.dataDir); rc != 0) return rc;
    if (!cl.packageDir.empty()) Application::setPackageDataPath(cl.packageDir);
    CompositionRoot::compose();

    int rc = 0;
    switch (cl.mode) {
    case CommandLine::Mode::Headless:
        Log::setEchoToStderr(false);
        rc = runHeadless(cl.frontend);
        break;
    case CommandLine::Mode::Window:
        rc = runWindow(cl.frontend);
        break;
    case CommandLine::Mode::Terminal:
        Log::setEchoToStderr(false);
        rc = runTerminal(cl.frontend);
        break;
    case CommandLine::Mode::Auto:
        break;
    }
    Log::closeFile();
    return rc;
}
