#pragma once
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <vector>

// Store files as damage leaves them: bytes that are no database at all, or a database
// whose pages are broken (SQLITE_NOTADB and SQLITE_CORRUPT to SQLite).
namespace damaged {
enum class Kind { NotADatabase, BrokenPages };

inline const char* name(Kind k) {
    return k == Kind::NotADatabase ? "not a database" : "broken pages";
}

inline void write(const std::string& path, Kind kind) {
    if (kind == Kind::NotADatabase) {
        std::ofstream(path, std::ios::binary)
            << "this is not a store file, just some bytes that are not SQLite at all....";
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA page_size=4096; CREATE TABLE filler (n INTEGER, pad TEXT);"
                 "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 300)"
                 " INSERT INTO filler SELECT n, printf('%0100d', n) FROM c;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // A leaf page of the table overwritten: the header still reads, the tree does not.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 * 3);
    std::vector<char> junk(4096, char(0x5a));
    f.write(junk.data(), std::streamsize(junk.size()));
}

inline std::string content(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every file in `folder` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> keptBeside(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}
} // namespace damaged
