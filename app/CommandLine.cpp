/*
 * Turns the command line and a few environment variables into the fields of CommandLine, or into
 * an exit status when the game must not start. Defaults are written first, CLI11 then overwrites
 * them with the options given, and the remaining checks run only after parsing has succeeded.
 * Whether there is a display or a terminal arrives in a Surroundings value, so parse() can be
 * driven with either answer. Some fields may already be filled when a status is returned.
 */
#include "app/CommandLine.h"
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <ostream>
#include <unistd.h>

namespace {
const char* FOOTER = R"(Keys:
  1 to 4          pick an answer
  Escape          back: close the top dialog, or leave the screen
  F11, Alt+Enter  full screen on and off (window)
  In the terminal every button shows the letter that presses it.

Data: preferences, the installed question databases and log.txt are kept in
$XDG_DATA_HOME/marlune (by default ~/.local/share/marlune), or in --data-dir.
Settings: optional key=value lines in marlune.conf in that folder; the same key in the
environment as MARLUNE_ and the key in upper case wins over the file.

Exit status: 0 after a normal quit, 1 when the game cannot start (another copy uses the
data folder, or the folder cannot be written), 2 for a bad command line or script.)";

// A folder the game can read its packaged data from.
std::string readableFolder(const std::string& path) {
    if (access(path.c_str(), F_OK) != 0) return "the folder '" + path + "' does not exist";
    // Adding "/." makes the lookup fail for a plain file, since only a directory has an entry of
    // that name.
    if (access((path + "/.").c_str(), F_OK) != 0) return "'" + path + "' is not a folder";
    // Listing a folder takes read permission and reaching the files in it takes search permission,
    // so both are asked for.
    if (access(path.c_str(), R_OK | X_OK) != 0) return "the folder '" + path + "' cannot be read";
    return "";
}
} // namespace

std::string CommandLine::defaultDataDir() {
    // An empty variable counts as unset; otherwise XDG_DATA_HOME="" would give "/marlune", at the
    // top of the file system.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/marlune";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/marlune";
    // With neither variable the folder is relative to the working directory.
    return ".marlune";
}

CommandLine::Surroundings CommandLine::here() {
    // Both ends must be a terminal: in "marlune | less" standard output is a pipe, so the answer
    // is false.
    return {hasDisplay(), isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1};
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv, const Surroundings& around,
                                      std::ostream& out, std::ostream& err) {
    CLI::App app{Application::productName() +
                     ": answer ten questions of rising difficulty against the clock.",
                 "marlune"};
    app.footer(FOOTER);
    app.set_version_flag("--version", Application::productName() + " " + Application::version(),
                         "Show the version and exit");
    // Both folders get their defaults before parsing, so an option on the command line replaces
    // them. capture_default_str() below also copies dataDir as it stands at that call into the
    // help text.
    dataDir = defaultDataDir();
    if (const char* p = std::getenv("MARLUNE_PACKAGE_DIR"); p && *p) packageDir = p;

    bool window = false, terminal = false, headless = false;
    std::string platformName;
    auto* w = app.add_flag("--window", window, "Play in a window (needs a display)");
    auto* t = app.add_flag("--terminal", terminal,
                           "Play in the terminal (needs a terminal on standard input and output)");
    auto* h = app.add_flag("--headless", headless,
                           "Run a script on a virtual clock, for automation and tests");
    // CLI11 applies an exclusion in both directions, so these three calls cover every pair of
    // front ends.
    w->excludes(t)->excludes(h);
    t->excludes(h);
    // needs() works one way: CLI11 rejects --script without --headless, while --headless without a
    // script is caught after parsing.
    app.add_option("--script", frontend.script,
                   "The headless script: a file, or - for standard input")
        ->needs(h);
    app.add_option("--data-dir", dataDir, "Keep preferences, question databases and the log here")
        ->capture_default_str();
    app.add_option("--package-dir", packageDir,
                   "Read the packaged data (translations, pictures, sounds, questions) here");
    app.add_flag("--debug", debug, "Write the debug log (right answers included)");
    app.add_option("--platform", platformName,
                   "Act as another platform: LinuxPlayer, AndroidPlayer, IPhonePlayer, "
                   "OSXPlayer, OSXEditor or WindowsEditor");
    // An empty group name keeps the option out of the help text, though it is still accepted.
    app.add_option("--scene", frontend.firstScene, "The first scene")->group("");

    // CLI11 throws for --help and --version too, with types derived from ParseError. They must be
    // caught first, or asking for help would print an error and return 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "marlune: " << e.what() << "\nRun marlune --help for the options.\n";
        return 2;
    }

    auto refuse = [&](const std::string& why) {
        err << "marlune: " << why << "\n";
        return 2;
    };
    if (!platformName.empty()) {
        RuntimePlatform p;
        if (!Application::parsePlatform(platformName, p))
            return refuse("unknown platform '" + platformName +
                          "' (LinuxPlayer, AndroidPlayer, IPhonePlayer, OSXPlayer, OSXEditor, "
                          "WindowsEditor)");
        platform = p;
    }
    if (app.count("--package-dir")) {
        if (std::string why = readableFolder(packageDir); !why.empty())
            return refuse("--package-dir: " + why);
    }
    if (headless && frontend.script.empty())
        return refuse("--headless needs --script FILE (or - for standard input)");

    // The exclusions leave at most one flag true, so the order of these tests does not matter.
    mode = window     ? Mode::Window
           : terminal ? Mode::Terminal
           : headless ? Mode::Headless
                      : Mode::Auto;
    // A display wins over a terminal: started from a shell on a desktop, where both are true, the
    // game opens a window. Past this block the mode is never Auto, and the two checks below can
    // fail only for a front end named by the player.
    if (mode == Mode::Auto) {
        if (around.display)
            mode = Mode::Window;
        else if (around.terminal)
            mode = Mode::Terminal;
        else
            return refuse("there is no display and no terminal to play in: start it from a "
                          "desktop or a terminal, or run a script with --headless --script FILE");
    }
    if (mode == Mode::Window && !around.display)
        return refuse("--window needs a display (DISPLAY or WAYLAND_DISPLAY is not set): play "
                      "in the terminal with --terminal");
    if (mode == Mode::Terminal && !around.terminal)
        return refuse("--terminal needs a terminal on standard input and output: run it in a "
                      "terminal, or use --window, or --headless --script FILE for a scripted run");
    return std::nullopt;
}
