/*
 * Looks up settings in three layers: values set for this run, then the environment, then the
 * key=value file. Every reader goes through find(), which touches the file only when the first two
 * layers have no answer, so the file is loaded lazily. load() and ensureLoaded() share readFile()
 * and the loaded_ flag, and differ in how a missing file is treated. The maps and the flag are
 * static and have no lock.
 */
#include "GameConfig.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "framework/i18n/TextCase.h"
#include "framework/log/Logs.h"
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

std::string GameConfig::envName(const std::string& key) {
    std::string name = "MARLUNE_";
    // The cast matters: std::toupper is undefined for a negative char, which a non-ASCII byte can
    // be.
    for (char c : key)
        name += char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> GameConfig::find(const std::string& key) {
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    // A variable that is set but empty still counts as found, so get() then returns "" and not the
    // default.
    if (const char* v = std::getenv(envName(key).c_str())) return std::string(v);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string GameConfig::get(const std::string& key, const std::string& def) {
    return find(key).value_or(def);
}

void GameConfig::set(const std::string& key, const std::string& value) {
    overrides_[key] = value;
}

bool GameConfig::flag(const std::string& key, bool def) {
    auto v = find(key);
    if (!v) return def;
    std::string t = TextCase::trim(*v);
    for (char& c : t)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    Logs::warn(key + " is '" + *v + "', neither yes nor no; using " + (def ? "yes" : "no"));
    return def;
}

bool GameConfig::load(const std::string& path) {
    values_.clear();
    // Marks the file as loaded even if reading fails, so a later find() does not fall back to the
    // file in the data folder. Values from set() are kept and still win.
    loaded_ = true;
    return readFile(path, true);
}

void GameConfig::ensureLoaded() {
    if (loaded_) return;
    // Set before the attempt, so a missing or refused file is not opened again on every lookup.
    loaded_ = true;
    const std::string& folder = Application::persistentDataPath();
    if (!folder.empty()) readFile(folder + "/" + FILE_NAME, false);
}

bool GameConfig::readFile(const std::string& path, bool mustExist) {
    auto refuse = [&](const std::string& why) {
        if (mustExist)
            Logs::error("Cannot read the configuration file '" + path + "': " + why);
        else
            Log::warning("Settings: '" + path + "' " + why + "; its settings are ignored");
        return false;
    };
    // Non-blocking: opening a pipe would otherwise wait for a writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT && !mustExist) return false; // no file: the defaults
        return refuse(std::strerror(errno));
    }
    std::string content;
    struct stat st {};
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && st.st_size <= MAX_FILE_BYTES) {
        char buf[4096];
        ssize_t n;
        // The loop may pass the limit by up to one buffer. That is how growth shows: at exactly
        // 65536 bytes it reads once more, and any further byte makes the size check below refuse
        // the file.
        while (content.size() <= size_t(MAX_FILE_BYTES) && (n = ::read(fd, buf, sizeof buf)) > 0)
            content.append(buf, size_t(n));
    }
    ::close(fd);
    if (!regular) return refuse("is not a regular file");
    // Checked again after reading: the file may have grown since fstat.
    if (st.st_size > MAX_FILE_BYTES || content.size() > size_t(MAX_FILE_BYTES))
        return refuse("is larger than " + std::to_string(MAX_FILE_BYTES / 1024) + " KiB");

    std::istringstream in(content);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = TextCase::trim(line);
        if (text.empty() || text[0] == '#') continue;
        auto eq = text.find('=');
        // Only the first '=' separates, so "a = b = c" gives key "a" and value "b = c". A line
        // without '=' or with nothing before it ends up with an empty key and is skipped.
        std::string key = eq == std::string::npos ? "" : TextCase::trim(text.substr(0, eq));
        if (key.empty()) {
            Logs::warn(path + ":" + std::to_string(number) + ": not a key=value line, skipped");
            continue;
        }
#ifdef MARLUNE_PLANTED_FAULT
        // A fault planted for the fuzz suite's own check (never in the game's build): the
        // key is copied into a small buffer without a bound.
        char planted[16];
        std::memcpy(planted, key.data(), key.size());
        if (planted[0] == '\x01') Logs::warn(planted);
#endif
        // A repeated key overwrites the earlier one, and "key=" stores an empty value.
        values_[key] = TextCase::trim(text.substr(eq + 1));
    }
    return true;
}

void GameConfig::resetForTests() {
    loaded_ = false;
    values_.clear();
    overrides_.clear();
}
