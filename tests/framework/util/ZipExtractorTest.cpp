#include "framework/util/ZipExtractor.h"
#include "support/SpineFixture.h"
#include "support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {
class ZipExtractorTest : public SpineFixture {
  protected:
    fs::path archive() { return dataDir / "test.zip"; }
    fs::path target() { return dataDir / "out"; }
    // Files anywhere under dataDir other than the archive itself.
    std::vector<std::string> writtenFiles() {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dataDir))
            if (!e.is_directory() && e.path() != archive())
                out.push_back(fs::relative(e.path(), dataDir).string());
        return out;
    }
};

TEST_F(ZipExtractorTest, ExtractsFilesAndFolders) {
    makeZip(archive().string(),
            {{"EN.rar", "database bytes"}, {"sub/", ""}, {"sub/deeper/notes.txt", "hello"}});
    ZipExtractor::unzip(archive().string(), target().string());
    std::ifstream db(target() / "EN.rar");
    std::string text((std::istreambuf_iterator<char>(db)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "database bytes");
    EXPECT_TRUE(fs::exists(target() / "sub/deeper/notes.txt"));
    EXPECT_FALSE(fs::exists(target() / "EN.rar.part"));
}

TEST_F(ZipExtractorTest, RefusesUnsafeEntriesAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    };
    const Case cases[] = {
        {"parent segment", {{"EN.rar", "ok"}, {"../evil.txt", "x"}}},
        {"parent segment deeper", {{"EN.rar", "ok"}, {"a/../../evil.txt", "x"}}},
        {"backslash parent", {{"EN.rar", "ok"}, {"..\\evil.txt", "x"}}},
        {"absolute path", {{"EN.rar", "ok"}, {"/tmp/evil.txt", "x"}}},
        {"backslash root", {{"EN.rar", "ok"}, {"\\evil.txt", "x"}}},
        {"drive letter", {{"EN.rar", "ok"}, {"C:evil.txt", "x"}}},
        {"symlink", {{"EN.rar", "ok"}, {"link", "/etc", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target());
        makeZip(archive().string(), c.entries);
        EXPECT_THROW(
            {
                try {
                    ZipExtractor::unzip(archive().string(), target().string());
                } catch (const std::runtime_error& e) {
                    EXPECT_NE(std::string(e.what()).find("refused entry"), std::string::npos)
                        << e.what();
                    throw;
                }
            },
            std::runtime_error);
        EXPECT_TRUE(writtenFiles().empty()) << writtenFiles().front();
        EXPECT_FALSE(fs::exists(dataDir.parent_path() / "evil.txt"));
    }
}

TEST_F(ZipExtractorTest, NulInsideANameCannotSmuggleAPath) {
    // "okX/../../evil.txt" with X turned into NUL inside the archive's bytes.
    makeZip(archive().string(), {{"okX/../../evil.txt", "x"}});
    patchBytes(archive().string(), "okX/", std::string("ok\0/", 4));
    try {
        ZipExtractor::unzip(archive().string(), target().string());
        ADD_FAILURE() << "the archive was accepted";
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(writtenFiles().empty());
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "evil.txt"));
}

TEST_F(ZipExtractorTest, AFolderLinkInsideTheTargetCannotLeadOut) {
    fs::create_directories(target());
    fs::create_directories(dataDir / "outside");
    fs::create_directory_symlink(dataDir / "outside", target() / "door");
    makeZip(archive().string(), {{"door/evil.txt", "x"}});
    EXPECT_THROW(ZipExtractor::unzip(archive().string(), target().string()), std::runtime_error);
    EXPECT_FALSE(fs::exists(dataDir / "outside/evil.txt"));
}

TEST_F(ZipExtractorTest, GarbageAndMissingArchivesFailCleanly) {
    writeFile(archive(), "this is not a zip archive at all");
    EXPECT_THROW(ZipExtractor::unzip(archive().string(), target().string()), std::runtime_error);
    EXPECT_THROW(ZipExtractor::unzip((dataDir / "none.zip").string(), target().string()),
                 std::runtime_error);
}

TEST_F(ZipExtractorTest, EntryNames) {
    for (const char* ok : {"EN.rar", "a/b.txt", "dots..in.name", "sub/", "a\\b"})
        EXPECT_TRUE(ZipExtractor::isSafeEntryName(ok)) << ok;
    for (const char* bad : {"", "..", "../x", "a/..", "a\\..\\b", "/x", "\\x", "c:x", "Z:/x"})
        EXPECT_FALSE(ZipExtractor::isSafeEntryName(bad)) << bad;
    EXPECT_FALSE(ZipExtractor::isSafeEntryName(std::string("a\0b", 3)));
}
} // namespace
