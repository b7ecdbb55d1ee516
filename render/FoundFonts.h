#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

// Where the interface fonts were found, kept in the data folder between starts
// ("fonts.txt"). Looking a font up through fontconfig reads its whole configuration and
// the caches of every font folder, which costs more than drawing the first frame's
// texts. An entry is used only while its file is still a regular file of the size and
// modification time noted; anything else in the list (a damaged line, a font that was
// updated, moved or removed) is ignored, and that font is looked up again.
class FoundFonts {
  public:
    static constexpr const char* FILE_NAME = "fonts.txt";
    // A longer list is no list of ours.
    static constexpr size_t MAX_BYTES = 64 * 1024;

    // Reads the list in folder; none when the folder is empty or the list is missing,
    // unreadable or too long.
    void load(const std::string& folder);
    // The file noted for family at that weight, when it is still the same file.
    std::optional<std::string> find(const std::string& family, bool bold) const;
    // Notes the file found for family at that weight as it is now; a path the list
    // cannot hold (not absolute, with a tab or a line break) or a file that cannot be
    // read is not noted.
    void note(const std::string& family, bool bold, const std::string& path);
    // Writes the list back into the loaded folder when something new was noted, through
    // a temporary file and a rename; false when it could not be written.
    bool save();

  private:
    struct Entry {
        std::string path;
        unsigned long long size = 0;
        long long modified = 0; // file time ticks
    };
    static std::optional<Entry> describe(const std::string& path);

    std::string folder_;
    std::map<std::pair<std::string, bool>, Entry> entries_;
    bool changed_ = false;
};
