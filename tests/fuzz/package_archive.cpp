// Package archives: whatever the archive holds, nothing is written outside the target
// folder, and the target ends with the one expected entry or nothing.
#include "FuzzInput.h"
#include "framework/util/ZipExtractor.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fuzz::scratch() / "archive";
    fs::remove_all(root);
    fs::create_directories(root / "target");
    std::string archive = (root / "package.zip").string();
    fuzz::writeFile("archive/package.zip", data, size);
    ZipExtractor::Limits limits;
    limits.maxBytes = 1 << 20; // small: the fuzzer makes many archives a second
    limits.ratioFreeBytes = 64 << 10;
    try {
        ZipExtractor::unzip(archive, (root / "target").string(), "EN.rar", limits);
    } catch (const std::runtime_error&) {
    }
    for (const auto& e : fs::directory_iterator(root)) {
        auto name = e.path().filename().string();
        if (name != "package.zip" && name != "target") std::abort(); // written beside
    }
    for (const auto& e : fs::recursive_directory_iterator(root / "target")) {
        if (e.path().filename() != "EN.rar" || e.path().parent_path() != root / "target")
            std::abort(); // an entry other than the expected one was kept
        if (fs::symlink_status(e.path()).type() != fs::file_type::regular) std::abort();
    }
    return 0;
}
