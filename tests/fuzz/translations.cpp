// The translation resource: any table text loads without a fault, and every text the
// game asks for comes back (its key when the table has none).
#include "FuzzInput.h"
#include "engine/app/Application.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/i18n/Idioma.h"
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string package = [] {
        auto dir = fuzz::scratch() / "package";
        std::filesystem::create_directories(dir / "resources");
        Application::setPackageDataPath(dir.string());
        Prefs::useMemory();
        return dir.string();
    }();
    fuzz::writeFile("package/resources/string.txt", data, size);
    for (const char* lang : {"en", "th"}) {
        Prefs::setString(Idioma::IDIOMA, lang);
        Idioma::resetForTests();
        for (const char* key : {"prefs_not_saved", "key", "", "a"}) {
            std::string text = Idioma::getText(key);
            if (text.empty() && *key) std::abort();
            (void)Idioma::getTextUp(key);
        }
    }
    return 0;
}
