#include "GameConfig.h"
#include "engine/app/Application.h"
#include "framework/i18n/TextCase.h"
#include "framework/log/Logs.h"
#include <cctype>
#include <cstdlib>
#include <fstream>

std::string GameConfig::envName(const std::string& key) {
    std::string name = "MARLUNE_";
    for (char c : key)
        name += char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> GameConfig::find(const std::string& key) {
    if (const char* v = std::getenv(envName(key).c_str())) return std::string(v);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string GameConfig::get(const std::string& key, const std::string& def) {
    return find(key).value_or(def);
}

bool GameConfig::load(const std::string& path) {
    values_.clear();
    loaded_ = true;
    return readFile(path, true);
}

void GameConfig::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    const std::string& folder = Application::persistentDataPath();
    if (!folder.empty()) readFile(folder + "/" + FILE_NAME, false);
}

bool GameConfig::readFile(const std::string& path, bool mustExist) {
    std::ifstream in(path);
    if (!in) {
        if (mustExist) Logs::error("Cannot read the configuration file '" + path + "'");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = TextCase::trim(line);
        if (text.empty() || text[0] == '#') continue;
        auto eq = text.find('=');
        std::string key = eq == std::string::npos ? "" : TextCase::trim(text.substr(0, eq));
        if (key.empty()) {
            Logs::warn(path + ":" + std::to_string(number) + ": not a key=value line, skipped");
            continue;
        }
        values_[key] = TextCase::trim(text.substr(eq + 1));
    }
    return true;
}

void GameConfig::resetForTests() {
    loaded_ = false;
    values_.clear();
}
