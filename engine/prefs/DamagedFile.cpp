/*
 * Renames a damaged file and its journal files to a free, dated name, then tells the handler.
 */
#include "DamagedFile.h"
#include "engine/core/WallClock.h"
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

std::string DamagedFile::stamp() {
    std::time_t t = WallClock::nowSeconds();
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H%M%S", &tm);
    return buf;
}

std::string DamagedFile::setAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path + ".corrupt-" + stamp();
    std::string target = base;
    // A rename could replace an existing file, so a free name is found first; symlink_status
    // counts a dangling link as taken. The last suffix tried is "-1000".
    for (int n = 2; fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n) {
        if (n > 1000) return "";
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) return "";
    // The journal files belong to the damaged file: under the old name they would be
    // replayed into the fresh one.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (fs::symlink_status(path + side, ec).type() == fs::file_type::not_found) continue;
        fs::rename(path + side, target + side, ec);
        // A side file that cannot follow is deleted, so that it does not stay beside the fresh
        // file.
        if (ec) fs::remove(path + side, ec);
    }
    if (handler_) handler_(path, target);
    return target;
}
