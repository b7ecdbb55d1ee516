#pragma once
#include <ostream>
#include <string>
#include <vector>

// The marlune-questions program: build, check and decode the question databases.
class QuestionTool {
  public:
    // `args` without the program name. Returns the exit status: 0 done, 1 faults in the
    // content, 2 a usage error.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void usage(std::ostream& out);
};
