#include "ZipExtractor.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

[[noreturn]] void fail(const std::string& archive, const std::string& what) {
    throw std::runtime_error("Archive '" + archive + "': " + what);
}

// Links and device files would let a later write land outside the folder.
bool isPlainFileOrFolder(zip_t* za, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    mode_t mode = attributes >> 16;
    mode_t type = mode & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

bool isInside(const fs::path& folder, const fs::path& p) {
    auto f = folder.begin(), q = p.begin();
    for (; f != folder.end(); ++f, ++q)
        if (q == p.end() || *f != *q) return false;
    return q != p.end();
}
} // namespace

bool ZipExtractor::isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void ZipExtractor::unzip(const std::string& archivePath, const std::string& targetFolder) {
    int code = 0;
    Archive za(zip_open(archivePath.c_str(), ZIP_RDONLY, &code));
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(archivePath, "cannot be opened: " + message);
    }

    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    fs::path folder = fs::canonical(targetFolder, ec);
    if (ec) fail(archivePath, "cannot use the folder '" + targetFolder + "': " + ec.message());

    struct Item {
        zip_uint64_t index;
        fs::path path;
        bool isFolder;
    };
    std::vector<Item> items;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!raw) fail(archivePath, "entry " + std::to_string(i) + " has no readable name");
        std::string name = raw;
        if (!isSafeEntryName(name)) fail(archivePath, "refused entry '" + name + "' (unsafe name)");
        if (!isPlainFileOrFolder(za.get(), zip_uint64_t(i)))
            fail(archivePath, "refused entry '" + name + "' (a link or special file)");
        fs::path target = fs::weakly_canonical(folder / name, ec);
        if (ec || !isInside(folder, target))
            fail(archivePath, "refused entry '" + name + "' (it leaves the target folder)");
        items.push_back({zip_uint64_t(i), target, name.back() == '/' || name.back() == '\\'});
    }

    std::vector<char> buffer(64 * 1024);
    for (const Item& item : items) {
        if (item.isFolder) {
            fs::create_directories(item.path, ec);
            if (ec)
                fail(archivePath, "cannot create '" + item.path.string() + "': " + ec.message());
            continue;
        }
        fs::create_directories(item.path.parent_path(), ec);
        if (ec) fail(archivePath, "cannot create '" + item.path.parent_path().string() + "'");
        Entry entry(zip_fopen_index(za.get(), item.index, 0));
        if (!entry)
            fail(archivePath,
                 "cannot read '" + item.path.filename().string() + "': " + zip_strerror(za.get()));
        fs::path part = item.path;
        part += ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            if (!out) fail(archivePath, "cannot write '" + part.string() + "'");
            while (true) {
                zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
                if (n < 0) {
                    std::string why = zip_file_strerror(entry.get());
                    out.close();
                    fs::remove(part, ec);
                    fail(archivePath,
                         "entry '" + item.path.filename().string() + "' is damaged: " + why);
                }
                if (n == 0) break;
                out.write(buffer.data(), n);
            }
            out.close();
            if (!out) {
                fs::remove(part, ec);
                fail(archivePath, "cannot write '" + part.string() + "' (disk full?)");
            }
        }
        fs::rename(part, item.path, ec);
        if (ec) {
            fs::remove(part, ec);
            fail(archivePath, "cannot move '" + part.string() + "' into place");
        }
    }
}
