// marlune: picks a front end, sets up the data folders, puts the game together and runs.
#include "app/CompositionRoot.h"
#include "app/DataFolder.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/config/GameConfig.h"
#include "frontends/Frontends.h"
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {
void usage() {
    std::cout << "usage: marlune [--window | --terminal | --headless --script FILE|-]\n"
                 "               [--data-dir DIR] [--package-dir DIR] [--platform NAME]\n"
                 "               [--debug]\n"
                 "       marlune --version\n"
                 "  Without a front-end flag the game opens a window when there is a display\n"
                 "  and plays in the terminal otherwise. --debug writes the debug log (right\n"
                 "  answers included), as the setting debug=1 does.\n";
}

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/marlune";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/marlune";
    return ".marlune";
}
} // namespace

int main(int argc, char** argv) {
    enum class Mode { Auto, Window, Terminal, Headless } mode = Mode::Auto;
    FrontendOptions opts;
    std::string dataDir = defaultDataDir();
    std::string packageDir;
    if (const char* p = std::getenv("MARLUNE_PACKAGE_DIR"); p && *p) packageDir = p;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs " << what << "\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless")
            mode = Mode::Headless;
        else if (a == "--window")
            mode = Mode::Window;
        else if (a == "--terminal")
            mode = Mode::Terminal;
        else if (a == "--script")
            opts.script = value("a file (or -)");
        else if (a == "--data-dir")
            dataDir = value("a folder");
        else if (a == "--package-dir")
            packageDir = value("a folder");
        else if (a == "--debug")
            GameConfig::set("debug", "1");
        else if (a == "--scene")
            opts.firstScene = value("a scene name");
        else if (a == "--platform") {
            std::string name = value("a platform name");
            RuntimePlatform p;
            if (!Application::parsePlatform(name, p)) {
                std::cerr << "unknown platform '" << name
                          << "' (LinuxPlayer, AndroidPlayer, IPhonePlayer, OSXPlayer, OSXEditor, "
                             "WindowsEditor)\n";
                return 2;
            }
            Application::setPlatform(p);
        } else if (a == "--version") {
            std::cout << Application::productName() << " " << Application::version() << "\n";
            return 0;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "unknown argument '" << a << "'\n";
            usage();
            return 2;
        }
    }

    if (int rc = DataFolder::open(dataDir); rc != 0) return rc;
    if (!packageDir.empty()) Application::setPackageDataPath(packageDir);
    CompositionRoot::compose();

    if (mode == Mode::Auto) mode = hasDisplay() ? Mode::Window : Mode::Terminal;
    int rc = 0;
    switch (mode) {
    case Mode::Headless:
        Log::setEchoToStderr(false);
        rc = runHeadless(opts);
        break;
    case Mode::Window:
        rc = runWindow(opts);
        break;
    case Mode::Terminal:
        Log::setEchoToStderr(false);
        rc = runTerminal(opts);
        break;
    case Mode::Auto:
        break;
    }
    Log::closeFile();
    return rc;
}
