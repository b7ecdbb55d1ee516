#pragma once
#include <optional>
#include <string>
#include <vector>

// Starts helper programs (the URL opener, clipboard tools) the safe way: posix_spawnp
// with an argument vector, never a shell, so no text reaches a command line parser.
// The call does not wait: a background thread feeds the optional standard input and
// reaps the child.
class ProcessLauncher {
  public:
    // False when the program could not be started (not found, no resources).
    static bool spawn(const std::vector<std::string>& argv,
                      const std::optional<std::string>& stdinText = std::nullopt);
    // Whether `program` is an executable file in one of the PATH folders.
    static bool onPath(const std::string& program);
};
