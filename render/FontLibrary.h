#pragma once
#include "FoundFonts.h"
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

// The interface fonts, found through fontconfig, each file opened once per weight and
// set to the pixel size asked for (a pointer holds its size until the next call).
// SDL_ttf has no font fallback, so text is drawn in runs: each character goes to the
// first font of the list that has it (Noto Sans, then Noto Sans Thai, then DejaVu Sans).
// A font is looked up and opened only when a text first needs it (a scene in a Latin
// script never loads the Thai one), and where it was found is kept in the data folder
// for the next start.
class FontLibrary {
  public:
    static FontLibrary& shared();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    int fontCount() const { return int(families_.size()); }
    // The font of the list at index at px pixels, or nullptr when it is missing on this
    // machine. The same font at another size may come back from the next call: use the
    // pointer before asking again.
    TTF_Font* font(int index, int px, bool bold);
    // Index of the font that draws cp; whitespace stays with `current` when it can.
    int fontFor(char32_t cp, bool bold, int current);
    bool usable() const { return ttfReady_; }

  private:
    FontLibrary();
    std::string pathOf(int index, bool bold);
    // The font at whatever size it has now, for questions no size changes (which
    // characters it has); opened at 16 pixels when it was not yet.
    TTF_Font* anySize(int index, bool bold);

    struct Family {
        std::string name;
        std::string script; // HarfBuzz script tag set on the font, or empty
    };
    // A font file mapped once and read by FreeType from memory: no
    // system call for each table it looks at.
    struct FileBytes {
        const void* data = nullptr;
        size_t size = 0;
    };
    static FileBytes readFile(const std::string& path);
    static void release(FileBytes& bytes);

    std::vector<Family> families_;
    bool ttfReady_ = false;
    std::map<std::pair<int, bool>, std::string> paths_;
    FoundFonts found_;
    bool foundLoaded_ = false;
    struct Open {
        TTF_Font* font = nullptr; // null: the file is missing or unreadable
        int px = 0;
        FileBytes bytes;
    };
    std::map<std::pair<int, bool>, Open> fonts_;
    std::unordered_map<uint64_t, int> glyphOwner_;
};
