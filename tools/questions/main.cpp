// marlune-questions: builds, checks and decodes the game's question databases.
#include "QuestionTool.h"
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return QuestionTool::run(args, std::cout, std::cerr);
}
