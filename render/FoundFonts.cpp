/*
 * Keeps a tab-separated list of font files, keyed by family and weight, and answers lookups from
 * it. load() comes first: it sets the folder and drops what was held before. find() compares an
 * entry with the file on disk, and note() stores a fresh description and raises the changed flag.
 * save() writes only while that flag is up.
 */
#include "FoundFonts.h"
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Empty fields are kept, so n tabs give n + 1 fields: "a\t\tb" becomes "a", "", "b". load() counts
// on this when it asks for exactly five.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    out.push_back(line.substr(start));
    return out;
}

// The whole string must be the number: "12x" stops at the x and is refused, as is a value too
// large for T.
template <typename T> bool number(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}
} // namespace

std::optional<FoundFonts::Entry> FoundFonts::describe(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) return std::nullopt;
    Entry e;
    e.path = path;
    e.size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    auto time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // The ticks' unit and epoch depend on the standard library, so they are only compared for
    // equality.
    e.modified = static_cast<long long>(time.time_since_epoch().count());
    return e;
}

void FoundFonts::load(const std::string& folder) {
    folder_ = folder;
    entries_.clear();
    changed_ = false;
    if (folder.empty()) return;
    std::error_code ec;
    fs::path file = fs::path(folder) / FILE_NAME;
    // When file_size fails it returns the largest value, which the size test refuses too.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > MAX_BYTES || ec) return;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // family, weight, size, modification time, path
    while (std::getline(in, line)) {
        std::vector<std::string> f = fields(line);
        Entry e;
        if (f.size() != 5 || f[0].empty() || (f[1] != "regular" && f[1] != "bold") ||
            !number(f[2], e.size) || !number(f[3], e.modified) || f[4].empty() ||
            !fs::path(f[4]).is_absolute())
            continue;
        e.path = f[4];
        entries_[{f[0], f[1] == "bold"}] = e;
    }
}

std::optional<std::string> FoundFonts::find(const std::string& family, bool bold) const {
    auto it = entries_.find({family, bold});
    if (it == entries_.end()) return std::nullopt;
    auto now = describe(it->second.path);
    if (!now || now->size != it->second.size || now->modified != it->second.modified)
        return std::nullopt;
    return it->second.path;
}

void FoundFonts::note(const std::string& family, bool bold, const std::string& path) {
    if (family.empty() || family.find_first_of("\t\r\n") != std::string::npos ||
        path.find_first_of("\t\r\n") != std::string::npos || !fs::path(path).is_absolute())
        return;
    auto now = describe(path);
    if (!now) return;
    // A new key gets an empty entry here; its empty path differs from the absolute one, so it is
    // always filled in below.
    Entry& e = entries_[{family, bold}];
    if (e.path == now->path && e.size == now->size && e.modified == now->modified) return;
    e = *now;
    changed_ = true;
}

bool FoundFonts::save() {
    if (!changed_ || folder_.empty()) return true;
    std::ostringstream text;
    for (const auto& [key, e] : entries_)
        text << key.first << '\t' << (key.second ? "bold" : "regular") << '\t' << e.size << '\t'
             << e.modified << '\t' << e.path << '\n';
    fs::path file = fs::path(folder_) / FILE_NAME;
    fs::path temp = fs::path(folder_) / (std::string(FILE_NAME) + ".tmp");
    std::error_code ec;
    fs::remove(temp, ec); // a leftover, or a link someone left in its place
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text.str();
        // A failed open or write also shows here, as the stream keeps its error state.
        if (!out.flush()) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // Cleared only after the rename, so a failed save is tried again by the next call.
    changed_ = false;
    return true;
}
