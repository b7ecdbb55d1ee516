/*
 * Keeps process-wide settings in static fields that a front end fills in and the rest of the
 * program reads through static calls. Text is turned into values in two places: a platform name
 * into its enum value, and a locale string into an English language name. The package folder is
 * worked out during static initialisation, before main, so that search must not depend on other
 * static objects. Opening a link and quitting are handed on, to an installed handler and to the
 * Runtime.
 */
#include "Application.h"
#include "../core/Runtime.h"
#include "../log/Log.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#ifndef MARLUNE_PACKAGE_DIR
#define MARLUNE_PACKAGE_DIR "package"
#endif
#ifndef MARLUNE_INSTALL_DATA_REL
#define MARLUNE_INSTALL_DATA_REL "../share/marlune"
#endif
#if !defined(MARLUNE_VERSION) || !defined(MARLUNE_PACKAGE_ID)
#error "MARLUNE_VERSION and MARLUNE_PACKAGE_ID come from CMakeLists.txt; build with CMake"
#endif

void Application::setPersistentDataPath(const std::string& path) {
    dataPath_ = path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is only logged: the path stays set, so later writes under it can still fail. A
    // folder that already exists is no error.
    if (ec) Log::error("Cannot create the data folder '" + path + "': " + ec.message());
}

const std::string& Application::version() {
    static const std::string v = MARLUNE_VERSION;
    return v;
}

const std::string& Application::identifier() {
    static const std::string id = MARLUNE_PACKAGE_ID;
    return id;
}

std::string Application::defaultPackageDataPath() {
    // An installed game keeps its data beside its binary's prefix (bin/../share/marlune); a
    // game run from the build tree reads the build's package folder.
    std::error_code ec;
    // Where this link cannot be read, ec is set and the compiled-in folder is used; nothing
    // throws.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = exe.parent_path() / MARLUNE_INSTALL_DATA_REL;
        // One known file tells an installed data folder from a missing one. A binary in /usr/bin
        // gives /usr/bin/../share/marlune, normalised to /usr/share/marlune.
        if (std::filesystem::is_regular_file(installed / "resources" / "string.txt", ec))
            return installed.lexically_normal().string();
    }
    return MARLUNE_PACKAGE_DIR;
}

const char* Application::platformName(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::AndroidPlayer:
        return "AndroidPlayer";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::OSXEditor:
        return "OSXEditor";
    case RuntimePlatform::WindowsEditor:
        return "WindowsEditor";
    }
    return "LinuxPlayer";
}

// Compares with platformName(), so each spelling lives in one place; a new platform must be added
// to this list and to that switch. Matching is case-sensitive, and out is left untouched when
// false is returned.
bool Application::parsePlatform(const std::string& name, RuntimePlatform& out) {
    for (auto p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::AndroidPlayer,
                   RuntimePlatform::IPhonePlayer, RuntimePlatform::OSXPlayer,
                   RuntimePlatform::OSXEditor, RuntimePlatform::WindowsEditor})
        if (name == platformName(p)) {
            out = p;
            return true;
        }
    return false;
}

std::string Application::languageNameFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},   {"es", "Spanish"},   {"fr", "French"},     {"de", "German"},
        {"ca", "Catalan"},   {"it", "Italian"},   {"pt", "Portuguese"}, {"nl", "Dutch"},
        {"hu", "Hungarian"}, {"ru", "Russian"},   {"ro", "Romanian"},   {"pl", "Polish"},
        {"th", "Thai"},      {"no", "Norwegian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
        {"eu", "Basque"},    {"gl", "Galician"},  {"sv", "Swedish"},    {"da", "Danish"},
        {"fi", "Finnish"},   {"ja", "Japanese"},  {"zh", "Chinese"},    {"ko", "Korean"},
        {"ar", "Arabic"},    {"el", "Greek"},     {"tr", "Turkish"},    {"cs", "Czech"},
    };
    // "es_ES.UTF-8", "ca_ES@valencia", "C", "POSIX"
    std::string code;
    // Only the language part counts: "pt_BR.UTF-8" stops at '_' and leaves "pt". The cast is
    // needed because tolower is undefined for negative char values.
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = names.find(code);
    // "C.UTF-8" is cut to "c" and gives English, while a code that is not in the table gives
    // "Unknown".
    return it == names.end()
               ? (code.empty() || code == "c" || code == "posix" ? "English" : "Unknown")
               : it->second;
}

std::string Application::systemLanguage() {
    if (!systemLanguageOverride_.empty()) return systemLanguageOverride_;
    // An empty variable counts as unset. The first non-empty one decides, even if its language is
    // unknown: LC_ALL=C with LANG=es_ES gives English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return languageNameFromLocale(v);
    }
    return "English";
}

void Application::openURL(const std::string& url) {
    if (openUrl_)
        openUrl_(url);
    else
        Log::warning("openURL: no OS bridge is installed; not opening " + url);
}

void Application::quit() {
    Runtime::instance().quit();
}

void Application::resetForTests() {
    dataPath_.clear();
    packagePath_ = defaultPackageDataPath();
    appDataPath_.clear();
    platform_ = RuntimePlatform::LinuxPlayer;
    systemLanguageOverride_.clear();
    openUrl_ = nullptr;
}
