/*
 * Copies one named entry of a zip archive into a folder, going from cheap checks to costly ones:
 * the requested name, each entry's name and type, the declared sizes, then the bytes as they
 * unpack. The data goes to a ".part" file that is flushed, closed, passed to the caller's check
 * and finally renamed. A failure on the way throws through fail(), and the destructors then close
 * the archive and remove the temporary file.
 */
#include "ZipExtractor.h"
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
// Discarding closes the archive without writing anything back, which suits one opened read-only.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Callers use the pointer or value they tested right after this, relying on it not to return. The
// text is copied into a string before the throw unwinds the archive, so messages owned by libzip
// may be passed in.
[[noreturn]] void fail(const std::string& archive, const std::string& what) {
    throw std::runtime_error("Archive '" + archive + "': " + what);
}

// Links and device files would let a later write land outside the folder.
bool isPlainFileOrFolder(zip_t* za, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF,
    // octal 120777, a symbolic link, which is refused. A type of 0 means the archive recorded only
    // permissions or nothing, and passes.
    mode_t mode = attributes >> 16;
    mode_t type = mode & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

// A maxRatio of 0 turns the test off. Dividing instead of multiplying `packed` avoids overflow.
// With the default limits, 5 MiB unpacked gives 5242880 / 100 = 52428, so an entry packed into
// 40960 bytes is over and one packed into 61440 is not. A packed size of 0 counts as over once
// past ratioFreeBytes.
bool overRatio(uint64_t unpacked, uint64_t packed, const ZipExtractor::Limits& limits) {
    if (limits.maxRatio == 0 || unpacked <= limits.ratioFreeBytes) return false;
    return packed == 0 || unpacked / limits.maxRatio > packed;
}

// Closes the descriptor and removes the temporary file unless it was moved into place.
struct TempFile {
    fs::path path;
    int fd = -1;
    bool keep = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        // The error code overload keeps remove from throwing, since this destructor also runs
        // while an exception unwinds.
        std::error_code ec;
        if (!keep) fs::remove(path, ec);
    }
};

// One write may take only part of the data, so it goes on from where the last stopped. An
// interrupted call is repeated; a result of 0 counts as failure, or the loop might never end.
bool writeAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= size_t(w);
    }
    return true;
}
} // namespace

bool ZipExtractor::isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return false;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes. With a trailing
    // slash, as in "a/", the last round starts at the end of the name and compares an empty
    // segment, which is harmless.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void ZipExtractor::unzip(const std::string& archivePath, const std::string& targetFolder,
                         const std::string& entryName) {
    unzip(archivePath, targetFolder, entryName, Limits{});
}

void ZipExtractor::unzip(const std::string& archivePath, const std::string& targetFolder,
                         const std::string& entryName, const Limits& limits, const Check& check) {
    // isSafeEntryName lets inner slashes through, so they are refused here as well; "." would name
    // the folder itself. What is left is a single name directly inside the target folder.
    if (!isSafeEntryName(entryName) || entryName.find_first_of("/\\") != std::string::npos ||
        entryName == ".")
        fail(archivePath, "'" + entryName + "' is not a plain file name to extract");

    int code = 0;
    Archive za(zip_open(archivePath.c_str(), ZIP_RDONLY, &code));
    if (!za) {
        // There is no archive to ask for its error, so the text is made from the code, and copied
        // before zip_error_fini releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(archivePath, "cannot be opened: " + message);
    }

    // Every name is looked at, none but the expected one is written.
    zip_int64_t found = -1;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    // The loop goes on after a match, so a bad entry or a second match further down still refuses
    // the archive before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw means the stored bytes without conversion, so entryName has to match them byte for
        // byte.
        const char* raw = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!raw) fail(archivePath, "entry " + std::to_string(i) + " has no readable name");
        std::string name = raw;
        if (!isSafeEntryName(name)) fail(archivePath, "refused entry '" + name + "' (unsafe name)");
        if (!isPlainFileOrFolder(za.get(), zip_uint64_t(i)))
            fail(archivePath, "refused entry '" + name + "' (a link or special file)");
        if (name != entryName) continue;
        if (found >= 0) fail(archivePath, "holds '" + entryName + "' twice");
        found = i;
    }
    if (found < 0) fail(archivePath, "holds no file '" + entryName + "'");

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), zip_uint64_t(found), 0, &st) != 0)
        fail(archivePath, "cannot read '" + entryName + "': " + zip_strerror(za.get()));
    // The sizes the archive declares are checked first, the bytes read again below: the
    // declaration may lie.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limits.maxBytes)
        fail(archivePath, "'" + entryName + "' unpacks to " + std::to_string(st.size) +
                              " bytes, more than the limit of " + std::to_string(limits.maxBytes));
    // An undeclared packed size becomes 0, which overRatio refuses as soon as the entry passes
    // ratioFreeBytes.
    uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    if ((st.valid & ZIP_STAT_SIZE) && overRatio(st.size, packed, limits))
        fail(archivePath, "'" + entryName + "' unpacks more than " +
                              std::to_string(limits.maxRatio) + " times its packed size");

    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    // canonical needs an existing folder, so a failed creation shows up here; it also resolves
    // links in the folder's own path.
    fs::path folder = fs::canonical(targetFolder, ec);
    if (ec) fail(archivePath, "cannot use the folder '" + targetFolder + "': " + ec.message());
    fs::path target = folder / entryName;

    // Declared after the archive, so it is closed before the archive is discarded.
    Entry entry(zip_fopen_index(za.get(), zip_uint64_t(found), 0));
    if (!entry) fail(archivePath, "cannot read '" + entryName + "': " + zip_strerror(za.get()));

    TempFile temp;
    // In the same folder as the target, so the final rename stays within one file system.
    temp.path = folder / (entryName + ".part");
    fs::remove(temp.path, ec); // a leftover of an interrupted install, or a planted link
    // O_EXCL fails if anything already has this name, a link included, so a leftover that could
    // not be removed above ends in an error here.
    temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (temp.fd < 0)
        fail(archivePath, "cannot write '" + temp.path.string() + "': " + std::strerror(errno));

    std::vector<char> buffer(64 * 1024);
    uint64_t total = 0;
    while (true) {
        zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n < 0)
            fail(archivePath,
                 "entry '" + entryName + "' is damaged: " + zip_file_strerror(entry.get()));
        if (n == 0) break;
        // Counted before writing, so the file on disk never grows past maxBytes.
        total += uint64_t(n);
        if (total > limits.maxBytes)
            fail(archivePath, "'" + entryName + "' unpacks to more than the limit of " +
                                  std::to_string(limits.maxBytes) + " bytes");
        if (overRatio(total, packed, limits))
            fail(archivePath, "'" + entryName + "' unpacks more than " +
                                  std::to_string(limits.maxRatio) + " times its packed size");
        if (!writeAll(temp.fd, buffer.data(), size_t(n)))
            fail(archivePath, "cannot write '" + temp.path.string() + "': " + std::strerror(errno));
    }
    // On disk before it takes the real name, so a crash cannot leave an empty file there.
    if (::fsync(temp.fd) != 0 || ::close(temp.fd) != 0) {
        temp.fd = -1;
        fail(archivePath, "cannot write '" + temp.path.string() + "': " + std::strerror(errno));
    }
    // Already closed; the destructor must not close the number again, as another file may have it
    // by now.
    temp.fd = -1;

    if (check) {
        try {
            // The check sees a complete, closed file. If it throws, the temporary file is removed
            // and whatever stood under the real name is untouched.
            check(temp.path.string());
        } catch (const std::exception& e) {
            fail(archivePath, "refused '" + entryName + "': " + e.what());
        }
    }

    // A folder under the file's name (left by an archive that held "NAME/") would block
    // the rename for ever; a link there is replaced by the rename itself.
    if (fs::symlink_status(target, ec).type() == fs::file_type::directory)
        fs::remove_all(target, ec);
    fs::rename(temp.path, target, ec);
    if (ec)
        fail(archivePath, "cannot move '" + temp.path.string() + "' into place: " + ec.message());
    // The temporary name is gone after the rename, so the destructor has nothing to remove.
    temp.keep = true;
}
