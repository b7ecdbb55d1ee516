#pragma once
#include <string>

// Unpacks a zip archive into a folder with libzip. libzip itself writes whatever names
// an archive holds, so every entry is checked before anything is written: the whole
// archive is refused if one entry is unsafe.
class ZipExtractor {
  public:
    // Extracts every entry under targetFolder (created if missing). Each file is written
    // beside its final name and renamed into place, so a failure never leaves a
    // half-written file under the real name. Throws std::runtime_error saying what was
    // wrong: an archive that cannot be opened or read, or an unsafe entry.
    static void unzip(const std::string& archivePath, const std::string& targetFolder);

    // False for an empty name, a leading '/' or '\', a drive letter ("C:"), a NUL, or any
    // ".." segment (split at both kinds of slash).
    static bool isSafeEntryName(const std::string& name);
};
