#include "FontLibrary.h"
#include "../engine/app/Application.h"
#include "../engine/log/Log.h"
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isSpace(char32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == '\t' || cp == 0x200B;
}
} // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() {
    // Thai needs its script set, or the tone marks land on top of the sara am ring.
    families_ = {{"Noto Sans", ""}, {"Noto Sans Thai", "Thai"}, {"DejaVu Sans", ""}};
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_)
        Log::error(std::string("Text rendering is off: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // TTF_Quit at exit would race other static destructors; the process is ending.
    for (auto& [k, open] : fonts_)
        if (open.font && TTF_WasInit()) {
            TTF_CloseFont(open.font);
            release(open.bytes);
        }
}

std::string FontLibrary::pathOf(int index, bool bold) {
    auto key = std::make_pair(index, bold);
    if (auto it = paths_.find(key); it != paths_.end()) return it->second;
    const Family& fam = families_[index];
    if (!foundLoaded_) {
        found_.load(Application::persistentDataPath());
        foundLoaded_ = true;
    }
    if (auto known = found_.find(fam.name, bold)) return paths_[key] = *known;
    // Both weights of the family at once, with a configuration of our own that is
    // released afterwards (fontconfig's default one lives until exit). Loading it is
    // most of the cost, so a family is looked up only when a text first needs it and
    // was not found on an earlier start.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) Log::error("Fonts cannot be looked up: fontconfig found no configuration");
    for (bool b : {false, true}) {
        if (b != bold && paths_.count(std::make_pair(index, b))) continue;
        std::string path;
        FcPattern* pat = config ? FcPatternCreate() : nullptr;
        if (pat) {
            FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.name.c_str()));
            FcPatternAddInteger(pat, FC_WEIGHT, b ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcConfigSubstitute(config, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            if (FcPattern* match = FcFontMatch(config, pat, &res)) {
                FcChar8* file = nullptr;
                FcChar8* family = nullptr;
                // fontconfig always answers something; only the family we asked for is
                // useful.
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                    FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                    fam.name == reinterpret_cast<const char*>(family))
                    path = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
        if (path.empty() && !b && config)
            Log::warning("Font '" + fam.name +
                         "' is not installed; text that needs it may show boxes");
        paths_[std::make_pair(index, b)] = path;
        if (!path.empty()) found_.note(fam.name, b, path);
    }
    if (config) FcConfigDestroy(config);
    found_.save();
    return paths_[key];
}

FontLibrary::FileBytes FontLibrary::readFile(const std::string& path) {
    FileBytes out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        uint64_t(st.st_size) <= uint64_t(INT_MAX)) {
        void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            out.data = p;
            out.size = size_t(st.st_size);
        }
    }
    ::close(fd);
    return out;
}

void FontLibrary::release(FileBytes& bytes) {
    if (bytes.data) munmap(const_cast<void*>(bytes.data), bytes.size);
    bytes = {};
}

TTF_Font* FontLibrary::font(int index, int px, bool bold) {
    if (!ttfReady_ || index < 0 || index >= fontCount()) return nullptr;
    if (px < 1) px = 1;
    auto key = std::make_pair(index, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        Open& open = it->second;
        // One file read per font: a new size only scales the face already loaded.
        if (open.font && open.px != px) {
            if (TTF_SetFontSize(open.font, px) == 0)
                open.px = px;
            else
                Log::error(std::string("Cannot set a font to ") + std::to_string(px) +
                           " pixels: " + TTF_GetError());
        }
        return open.font;
    }
    std::string path = pathOf(index, bold);
    if (path.empty() && bold) path = pathOf(index, false); // regular drawn for bold
    TTF_Font* f = nullptr;
    FileBytes bytes;
    if (!path.empty()) {
        bytes = readFile(path);
        if (bytes.data) {
            // The font reads its tables from the mapped file and closes the stream itself.
            if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data, int(bytes.size)))
                f = TTF_OpenFontRW(rw, 1, px);
        } else {
            f = TTF_OpenFont(path.c_str(), px);
        }
        if (!f) {
            Log::error("Cannot open font '" + path + "': " + TTF_GetError());
            release(bytes);
        } else if (!families_[index].script.empty()) {
            TTF_SetFontScriptName(f, families_[index].script.c_str());
        }
    }
    fonts_[key] = Open{f, px, bytes};
    return f;
}

TTF_Font* FontLibrary::anySize(int index, bool bold) {
    if (auto it = fonts_.find(std::make_pair(index, bold)); it != fonts_.end())
        return it->second.font;
    return font(index, 16, bold);
}

int FontLibrary::fontFor(char32_t cp, bool bold, int current) {
    if (current >= 0 && isSpace(cp)) {
        TTF_Font* f = anySize(current, bold);
        if (f && TTF_GlyphIsProvided32(f, cp)) return current;
    }
    uint64_t key = (uint64_t(cp) << 1) | (bold ? 1 : 0);
    if (auto it = glyphOwner_.find(key); it != glyphOwner_.end()) return it->second;
    int owner = 0;
    for (int i = 0; i < fontCount(); ++i) {
        TTF_Font* f = anySize(i, bold);
        if (f && TTF_GlyphIsProvided32(f, cp)) {
            owner = i;
            break;
        }
    }
    glyphOwner_[key] = owner;
    return owner;
}
