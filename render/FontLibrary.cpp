#include "FontLibrary.h"
#include "../engine/log/Log.h"
#include <fontconfig/fontconfig.h>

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
    // Every file is looked up once, with a configuration of our own that is released
    // afterwards (fontconfig's default one lives until exit).
    config_ = FcInitLoadConfigAndFonts();
    for (int i = 0; i < fontCount(); ++i)
        for (bool bold : {false, true})
            pathOf(i, bold);
    if (config_) FcConfigDestroy(config_);
    config_ = nullptr;
}

FontLibrary::~FontLibrary() {
    // TTF_Quit at exit would race other static destructors; the process is ending.
    for (auto& [k, open] : fonts_)
        if (open.font && TTF_WasInit()) TTF_CloseFont(open.font);
}

std::string FontLibrary::pathOf(int index, bool bold) {
    auto key = std::make_pair(index, bold);
    if (auto it = paths_.find(key); it != paths_.end()) return it->second;
    std::string path;
    if (!config_) return path;
    const Family& fam = families_[index];
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.name.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config_, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcPattern* match = FcFontMatch(config_, pat, &res)) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // fontconfig always answers something; only the family we asked for is useful.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            fam.name == reinterpret_cast<const char*>(family))
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    if (path.empty() && !bold)
        Log::warning("Font '" + fam.name + "' is not installed; text that needs it may show boxes");
    paths_[key] = path;
    return path;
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
    if (!path.empty()) {
        f = TTF_OpenFont(path.c_str(), px);
        if (!f)
            Log::error("Cannot open font '" + path + "': " + TTF_GetError());
        else if (!families_[index].script.empty())
            TTF_SetFontScriptName(f, families_[index].script.c_str());
    }
    fonts_[key] = Open{f, px};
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
