#pragma once
#include "QuestionRow.h"
#include <string>
#include <vector>

// Writes the game's question database: table preguntes with the question and the
// solution encrypted under the configured pass phrase and salt, packed as "XX.rar"
// inside "XX.zip". Output appears under its final name only when complete.
class QuestionDbBuilder {
  public:
    // Base64 of DES-CBC under the key and IV of AppParams' pass phrase and salt, the
    // inverse of StringUtil::DecryptUsernamePassword.
    static std::string encrypt(const std::string& plain);
    // Throws std::runtime_error when a file cannot be written.
    static void writeDatabase(const std::vector<QuestionRow>& rows, const std::string& dbPath);
    static void writeArchive(const std::string& dbPath, const std::string& entryName,
                             const std::string& zipPath);
    // Both steps: outDir/CODE.zip holding CODE.rar. Returns the archive's path.
    static std::string build(const std::vector<QuestionRow>& rows, const std::string& code,
                             const std::string& outDir);
};
