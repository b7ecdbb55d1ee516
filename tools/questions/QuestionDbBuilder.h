#pragma once
#include "QuestionRow.h"
#include <cstddef>
#include <string>
#include <vector>

// Builds the game's question database from a source and packs it as "XX.rar" inside
// "XX.zip". Output appears under its final name only when complete.
class QuestionDbBuilder {
  public:
    struct Built {
        std::string zip; // the archive's path; empty when nothing was built
        size_t questions = 0;
        // The source's faults, "FILE:LINE: field NAME: what is wrong": nothing is built.
        std::vector<std::string> faults;
        // Why the database or the archive could not be written ("FILE:LINE: what" when a
        // row could not be stored).
        std::string failure;
    };

    // Throws std::runtime_error when a file cannot be written.
    static void writeDatabase(const std::vector<QuestionRow>& rows, const std::string& dbPath);
    static void writeArchive(const std::string& dbPath, const std::string& entryName,
                             const std::string& zipPath);
    // The source read a line at a time into a temporary database beside the archive, which
    // is then packed as outDir/CODE.zip holding CODE.rar. The rows are never all in memory.
    static Built build(const std::string& sourcePath, const std::string& code,
                       const std::string& outDir);
};
