#pragma once
#include <sqlite3.h>

// An SQLite VFS over the default one that fails like a real disk can: writes and syncs
// that end with SQLITE_FULL once a budget is spent (a disk filling up), or the main
// database file opened read-only (a write-protected file; tests run as root, where a
// file mode stops nothing). Open a connection with NAME as its VFS to use it.
class FaultVfs {
  public:
    static constexpr const char* NAME = "marlune-fault";

    // Registers the VFS (once) and clears every fault.
    static void install() {
        if (!sqlite3_vfs_find(NAME)) {
            real() = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs vfs = *real();
            vfs.zName = NAME;
            vfs.szOsFile = int(sizeof(File)) + real()->szOsFile;
            vfs.pNext = nullptr;
            vfs.xOpen = open;
            sqlite3_vfs_register(&vfs, 0);
        }
        reset();
    }
    // Every connection opened from now on goes through the faults, whoever opens it
    // (the preferences, the games store, the question install), until useRealDisk().
    static void makeDefault() {
        install();
        sqlite3_vfs_register(sqlite3_vfs_find(NAME), 1);
    }
    static void useRealDisk() {
        if (real()) sqlite3_vfs_register(real(), 1);
        reset();
    }
    static void reset() {
        budget() = -1;
        readOnly() = false;
        failures() = 0;
        operations() = 0;
    }
    // Writes and syncs asked for so far, failed or not.
    static long& operations() {
        static long n = 0;
        return n;
    }
    // `n` more writes or syncs succeed, then every one fails as on a full disk.
    static void failWritesAfter(long n) { budget() = n; }
    // Main database files opened from now on are read-only.
    static void setReadOnly(bool on) { readOnly() = on; }
    // How many writes or syncs failed so far.
    static long& failures() {
        static long n = 0;
        return n;
    }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static long& budget() {
        static long n = -1;
        return n;
    }
    static bool& readOnly() {
        static bool on = false;
        return on;
    }
    static bool spend() {
        ++operations();
        if (budget() < 0) return true;
        if (budget() == 0) {
            ++failures();
            return false;
        }
        --budget();
        return true;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        if (readOnly() && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int rc = real()->xOpen(real(), name, file->real, flags, outFlags);
        if (file->real->pMethods) file->base.pMethods = methods();
        return rc;
    }

    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) {
                int rc = inner(f)->pMethods->xClose(inner(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
                return inner(f)->pMethods->xRead(inner(f), p, n, off);
            },
            [](sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
                if (!spend()) return SQLITE_FULL;
                return inner(f)->pMethods->xWrite(inner(f), p, n, off);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                return inner(f)->pMethods->xTruncate(inner(f), size);
            },
            [](sqlite3_file* f, int flags) {
                if (!spend()) return SQLITE_FULL;
                return inner(f)->pMethods->xSync(inner(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            },
            [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); },
            [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); },
            [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            },
            [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            },
            [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
            [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
            },
            [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); },
            [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); },
            [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
                return inner(f)->pMethods->xFetch(inner(f), off, n, out);
            },
            [](sqlite3_file* f, sqlite3_int64 off, void* p) {
                return inner(f)->pMethods->xUnfetch(inner(f), off, p);
            },
        };
        return &m;
    }
};
