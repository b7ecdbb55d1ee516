#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Starts helper programs (the URL opener, clipboard tools) the safe way: posix_spawnp
// with an argument vector, never a shell, so no text reaches a command line parser.
// The call does not wait: a background thread feeds the optional standard input and
// reaps the child.
class ProcessLauncher {
  public:
    // Called on the reaping thread with the program's exit status (128 + the signal when
    // a signal ended it).
    using OnExit = std::function<void(int status)>;
    // False when the program could not be started (not found, no resources).
    static bool spawn(const std::vector<std::string>& argv,
                      const std::optional<std::string>& stdinText = std::nullopt,
                      OnExit onExit = nullptr);
    // Whether `program` is an executable file in one of the PATH folders.
    static bool onPath(const std::string& program);
};
