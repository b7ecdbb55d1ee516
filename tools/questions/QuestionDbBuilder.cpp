/*
 * Turns a question source into a zipped database, through temporary files that are renamed or
 * removed at the end. build() streams each source row into a QuestionDbWriter, finishes the
 * database, and only then hands it to writeArchive(), which packs it under a partial name and
 * renames the result. Source faults and write errors come back in Built, while the two write
 * functions throw.
 */
#include "QuestionDbBuilder.h"
#include "QuestionDbWriter.h"
#include "QuestionSource.h"
#include <filesystem>
#include <stdexcept>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
// A fixed time stamp keeps the archives byte-identical from one build to the next.
constexpr time_t ARCHIVE_TIME = 1704067200; // 2024-01-01
} // namespace

// finish() has to follow the last add(): the index, the commit and the checked close happen only
// there.
void QuestionDbBuilder::writeDatabase(const std::vector<QuestionRow>& rows,
                                      const std::string& dbPath) {
    QuestionDbWriter writer(dbPath);
    for (const auto& r : rows)
        writer.add(r);
    writer.finish();
}

void QuestionDbBuilder::writeArchive(const std::string& dbPath, const std::string& entryName,
                                     const std::string& zipPath) {
    std::string partial = zipPath + ".part";
    std::error_code ec;
    fs::remove(partial, ec);
    int code = 0;
    zip_t* za = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) throw std::runtime_error("Cannot create '" + partial + "'");
    // Always throws, so the code after each check runs only on success. The message is built
    // before the call, while za can still be asked for its error text.
    auto abandon = [&](const std::string& what) {
        zip_discard(za);
        fs::remove(partial, ec);
        throw std::runtime_error(what);
    };
    // libzip reads the file only in zip_close(), so the database must stay in place and unchanged
    // until then.
    zip_source_t* source = zip_source_file(za, dbPath.c_str(), 0, -1);
    if (!source) abandon("Cannot read '" + dbPath + "': " + zip_strerror(za));
    zip_int64_t index =
        zip_file_add(za, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // The archive owns the source only once it has been added; after a failure it is still ours to
    // free.
    if (index < 0) {
        zip_source_free(source);
        abandon("Cannot add '" + entryName + "': " + zip_strerror(za));
    }
    // zip's own level: libzip's default, the best compression, is a tenth or more slower
    // on the encrypted texts and saves a few kilobytes in ten megabytes.
    if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0)
        abandon("Cannot compress '" + entryName + "': " + zip_strerror(za));
    zip_file_set_mtime(za, zip_uint64_t(index), ARCHIVE_TIME, 0);
    // The upper 16 bits hold the Unix mode: a regular file, rw-r--r--.
    zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (0100644u) << 16);
    // A failed zip_close() leaves za open, so abandon() can still read its error and discard it.
    if (zip_close(za) != 0) abandon("Cannot write '" + partial + "': " + zip_strerror(za));
    // The partial file lies in the same folder as the final one, so the rename replaces an earlier
    // archive in one step.
    fs::rename(partial, zipPath, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw std::runtime_error("Cannot move '" + partial + "' to '" + zipPath +
                                 "': " + ec.message());
    }
}

QuestionDbBuilder::Built QuestionDbBuilder::build(const std::string& sourcePath,
                                                  const std::string& code,
                                                  const std::string& outDir) {
    Built built;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        built.failure = outDir + ": cannot be created: " + ec.message();
        return built;
    }
    const std::string db = outDir + "/" + code + ".rar.part";
    const std::string zip = outDir + "/" + code + ".zip";
    // Declared outside the try block, so it is destroyed after the writer: the connection is
    // closed before the file is removed, on success and failure alike.
    struct RemoveDb {
        const std::string& path;
        ~RemoveDb() {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } removeDb{db};
    try {
        QuestionDbWriter writer(db);
        auto source = QuestionSource::stream(sourcePath, [&](const QuestionRow& row) {
            if (!built.failure.empty()) return; // the source is still checked to its end
            // Caught here to add the line number and let the reading go on. Only the first failure
            // is kept, and later rows skip the writer.
            try {
                writer.add(row);
            } catch (const std::exception& e) {
                built.failure = sourcePath + ":" + std::to_string(row.line) + ": " + e.what();
            }
        });
        built.faults = std::move(source.errors);
        if (!built.faults.empty() || !built.failure.empty()) return built;
        writer.finish();
        writeArchive(db, code + ".rar", zip);
        // Set only once the archive has its final name, so a non-empty zip means success.
        built.zip = zip;
        built.questions = writer.rows();
    } catch (const std::exception& e) {
        built.failure = sourcePath + ": " + e.what();
    }
    return built;
}
