#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

// Builds small zip archives for tests, including the kinds of entries a safe extractor
// must refuse (libzip writes them without complaint).
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false; // content is then the link target
};

inline void makeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) throw std::runtime_error("cannot create " + path);
    for (const auto& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // libzip frees the buffer's source when the archive is closed.
            zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
            index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        }
        if (index < 0) throw std::runtime_error("cannot add " + e.name + ": " + zip_strerror(za));
        mode_t mode = e.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        if (e.name.back() == '/') mode = S_IFDIR | 0755;
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(mode) << 16);
    }
    if (zip_close(za) != 0) throw std::runtime_error("cannot write " + path);
}

// Replaces every occurrence of `from` by `to` (same length) in the file's bytes: the
// way to put names into an archive that no zip writer would produce.
inline void patchBytes(const std::string& path, const std::string& from, const std::string& to) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
        bytes.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
