#pragma once
#include "engine/app/Application.h"
#include "frontends/Frontends.h"
#include <iosfwd>
#include <optional>
#include <string>

// What the player asked for on the command line. parse() checks it all before anything
// is opened: conflicting front ends, a script without the headless front end, a package
// folder that cannot be read, a window with no display and a terminal with no terminal
// are each refused with a message that says what to do instead.
struct CommandLine {
    enum class Mode { Auto, Window, Terminal, Headless };

    // What the machine offers; parse() asks for it so a test can choose.
    struct Surroundings {
        bool display = false;  // a window can be opened
        bool terminal = false; // standard input and output are a terminal
    };

    Mode mode = Mode::Auto;
    FrontendOptions frontend;
    std::string dataDir;
    std::string packageDir;
    bool debug = false;
    std::optional<RuntimePlatform> platform;

    // The exit status when the game must not go on (0 after --help or --version, 2 for a
    // bad command line, with the reason on `err`); nullopt when it can start.
    std::optional<int> parse(int argc, const char* const* argv, const Surroundings& around,
                             std::ostream& out, std::ostream& err);

    // Where the game keeps its data unless --data-dir says otherwise (XDG rules).
    static std::string defaultDataDir();
    // The machine this process runs on.
    static Surroundings here();
};
