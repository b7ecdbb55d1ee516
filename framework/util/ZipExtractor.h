#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Takes one expected file out of a zip archive with libzip. An archive comes from
// outside, so nothing but that one name is ever written: other entries (a settings file,
// the preferences, thousands of files) are left in the archive, and the whole archive is
// refused when one of its entries has an unsafe name or is a link.
class ZipExtractor {
  public:
    struct Limits {
        // The most the entry may unpack to.
        uint64_t maxBytes = 64ull << 20;
        // Unpacked bytes per packed byte, counted once the entry is past ratioFreeBytes:
        // a real file does not shrink a hundredfold, a zip bomb does.
        uint64_t maxRatio = 100;
        uint64_t ratioFreeBytes = 1ull << 20;
    };
    // Called with the unpacked file under its temporary name; throws to refuse it.
    using Check = std::function<void(const std::string& tempPath)>;

    // Writes the entry `entryName` (a plain file name) of the archive to
    // targetFolder/entryName, which is created if missing. The file is written beside its
    // final name, checked by `check`, and only then renamed into place, so a refused or
    // half-written file never appears under the real name (and a link planted there is
    // replaced, not followed). Throws std::runtime_error saying what was wrong: an archive
    // that cannot be opened or read, an unsafe entry, no such entry, an entry over the
    // limits, a file the check refuses, or a file that cannot be written.
    static void unzip(const std::string& archivePath, const std::string& targetFolder,
                      const std::string& entryName, const Limits& limits, const Check& check = {});
    // With the default limits and no check.
    static void unzip(const std::string& archivePath, const std::string& targetFolder,
                      const std::string& entryName);

    // False for an empty name, a leading '/' or '\', a drive letter ("C:"), a NUL, or any
    // ".." segment (split at both kinds of slash).
    static bool isSafeEntryName(const std::string& name);
};
