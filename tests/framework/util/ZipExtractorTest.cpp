/*
 * Builds small archives, unpacks them with ZipExtractor and then looks at the disk to see what
 * arrived. An archive is accepted or refused as a whole: unzip returns after writing the one
 * expected file, or throws and leaves no new file. The helpers turn that into values to compare, a
 * refusal message and a list of written files. Archive and target both lie under dataDir, so the
 * tests that loop over several archives clear the target before each one, or an earlier result
 * would be counted again.
 */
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
        // Returns paths relative to dataDir, such as "out/EN.rar". Directories are left out, and
        // the iterator gives no fixed order, so callers compare with an empty list or a single
        // name.
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dataDir))
            if (!e.is_directory() && e.path() != archive())
                out.push_back(fs::relative(e.path(), dataDir).string());
        return out;
    }
    // Always asks for "EN.rar". An empty check means that the contents are not examined before the
    // file is put in place.
    void unzip(const ZipExtractor::Limits& limits = ZipExtractor::Limits(),
               const ZipExtractor::Check& check = {}) {
        ZipExtractor::unzip(archive().string(), target().string(), "EN.rar", limits, check);
    }
    // The message of the refusal, or "" when the archive was accepted.
    std::string refusal(const ZipExtractor::Limits& limits = ZipExtractor::Limits(),
                        const ZipExtractor::Check& check = {}) {
        // Only std::runtime_error counts as a refusal. Any other exception passes through and
        // fails the test.
        try {
            unzip(limits, check);
            return "";
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }
    // A file that cannot be opened reads as "", the same as an empty one, so tests compare with
    // text that is not empty.
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ZipExtractorTest, ExtractsOnlyTheExpectedFile) {
    makeZip(archive().string(), {{"marlune.conf", "support_email=x"},
                                 {"EN.rar", "database bytes"},
                                 {"sub/", ""},
                                 {"sub/deeper/notes.txt", "hello"},
                                 {"prefs.db", "planted"}});
    unzip();
    EXPECT_EQ(readAll(target() / "EN.rar"), "database bytes");
    // Extra harmless entries are skipped without refusing the archive, and neither they nor their
    // folders' files reach the disk.
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"out/EN.rar"});
}

TEST_F(ZipExtractorTest, RefusesUnsafeEntriesAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
    };
    // All but the last row begin with a good "EN.rar". One bad entry later in the list must still
    // stop the whole archive before that good file is written.
    const Case cases[] = {
        {"parent segment", {{"EN.rar", "ok"}, {"../evil.txt", "x"}}},
        {"parent segment deeper", {{"EN.rar", "ok"}, {"a/../../evil.txt", "x"}}},
        {"backslash parent", {{"EN.rar", "ok"}, {"..\\evil.txt", "x"}}},
        {"absolute path", {{"EN.rar", "ok"}, {"/tmp/evil.txt", "x"}}},
        {"backslash root", {{"EN.rar", "ok"}, {"\\evil.txt", "x"}}},
        {"drive letter", {{"EN.rar", "ok"}, {"C:evil.txt", "x"}}},
        {"symlink", {{"EN.rar", "ok"}, {"link", "/etc", true}}},
        {"the expected name as a link", {{"EN.rar", "/etc/passwd", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target());
        makeZip(archive().string(), c.entries);
        EXPECT_NE(refusal().find("refused entry"), std::string::npos) << refusal();
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(writtenFiles().empty()) << writtenFiles().front();
        // writtenFiles looks only below dataDir, so the folder above it is checked separately.
        EXPECT_FALSE(fs::exists(dataDir.parent_path() / "evil.txt"));
    }
}

TEST_F(ZipExtractorTest, RefusesWhatIsNotTheOneFileWithinTheLimits) {
    ZipExtractor::Limits small;
    // The limit is 65536 bytes, and a file may unpack to at most 20 times its packed size. The
    // ratio does not count for files up to 8 KiB.
    small.maxBytes = 64 * 1024;
    small.maxRatio = 20;
    small.ratioFreeBytes = 8 * 1024;
    std::string noise; // bytes that hardly compress
    // A simple generator whose 32-bit product wraps round, which is well defined for unsigned
    // numbers; the top byte is kept. These 40 KiB plus 24 KiB of "a" make exactly 65536 bytes, and
    // they pack badly enough to stay far below the ratio. The 60 KiB of zeros fit the size limit
    // but fail the ratio.
    for (uint32_t x = 1; noise.size() < 40 * 1024;)
        noise += char((x = x * 1103515245u + 12345u) >> 24);
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* refused; // nullptr: accepted
    };
    const Case cases[] = {
        {"at the size limit", {{"EN.rar", noise + std::string(24 * 1024, 'a')}}, nullptr},
        {"one byte over the size limit",
         {{"EN.rar", noise + std::string(24 * 1024 + 1, 'a')}},
         "more than the limit of 65536"},
        {"a zip bomb", {{"EN.rar", std::string(60 * 1024, '\0')}}, "times its packed size"},
        {"small and very compressible", {{"EN.rar", std::string(8 * 1024, '\0')}}, nullptr},
        {"a folder under the expected name", {{"EN.rar/", ""}}, "holds no file 'EN.rar'"},
        {"the expected name in a folder", {{"sub/EN.rar", "x"}}, "holds no file 'EN.rar'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target());
        makeZip(archive().string(), c.entries);
        std::string why = refusal(small);
        if (!c.refused) {
            EXPECT_EQ(why, "");
            EXPECT_EQ(writtenFiles(), std::vector<std::string>{"out/EN.rar"});
            continue;
        }
        EXPECT_NE(why.find(c.refused), std::string::npos) << why;
        EXPECT_TRUE(writtenFiles().empty()) << writtenFiles().front();
        // writtenFiles skips directories, so a folder created from the entry "EN.rar/" would show
        // up only here.
        EXPECT_FALSE(fs::is_directory(target() / "EN.rar"));
    }
    // Two entries of the expected name: which one would be meant?
    fs::remove_all(target());
    // The second name is changed inside the finished archive. Both names have the same length, so
    // the offsets stored in the archive remain right.
    makeZip(archive().string(), {{"EN.rar", "a"}, {"EN.raX", "b"}});
    patchBytes(archive().string(), "EN.raX", "EN.rar");
    EXPECT_NE(refusal(small).find("holds 'EN.rar' twice"), std::string::npos) << refusal(small);
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(ZipExtractorTest, TheCheckSeesTheFileBeforeItTakesItsName) {
    makeZip(archive().string(), {{"EN.rar", "new bytes"}});
    writeFile(target() / "EN.rar", "old bytes");
    std::string seen;
    // The check gets the path of a temporary file that already holds the full contents and lies in
    // the target folder. Throwing from it refuses the file, and its message becomes part of the
    // refusal.
    std::string why = refusal(ZipExtractor::Limits(), [&](const std::string& temp) {
        seen = readAll(temp);
        EXPECT_NE(temp, (target() / "EN.rar").string());
        EXPECT_EQ(fs::path(temp).parent_path(), fs::canonical(target()));
        throw std::runtime_error("not a database");
    });
    EXPECT_EQ(seen, "new bytes");
    EXPECT_NE(why.find("refused 'EN.rar': not a database"), std::string::npos) << why;
    EXPECT_EQ(readAll(target() / "EN.rar"), "old bytes") << "a refused file replaces nothing";
    // The list also shows that the temporary file is gone after the refusal.
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"out/EN.rar"});

    // A check that simply returns accepts the file, which then replaces the old one.
    unzip(ZipExtractor::Limits(), [](const std::string&) {});
    EXPECT_EQ(readAll(target() / "EN.rar"), "new bytes");
}

TEST_F(ZipExtractorTest, NulInsideANameCannotSmuggleAPath) {
    // "okX/../../evil.txt" with X turned into NUL inside the archive's bytes.
    makeZip(archive().string(), {{"EN.rar", "x"}, {"okX/../../evil.txt", "x"}});
    // The length 4 is given because a plain C string would end at the NUL. The replacement is as
    // long as "okX/", so the rest of the archive stays in place.
    patchBytes(archive().string(), "okX/", std::string("ok\0/", 4));
    EXPECT_NE(refusal(), "") << "the archive was accepted";
    EXPECT_TRUE(writtenFiles().empty());
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "evil.txt"));
}

TEST_F(ZipExtractorTest, ALinkUnderTheTargetNameIsReplacedNotFollowed) {
    fs::create_directories(target());
    fs::create_directories(dataDir / "outside");
    writeFile(dataDir / "outside/victim", "keep me");
    // One link has the final name and the other the name with ".part" added. Writing through
    // either would overwrite the victim outside the target folder.
    fs::create_symlink(dataDir / "outside/victim", target() / "EN.rar");
    fs::create_symlink(dataDir / "outside/victim", target() / "EN.rar.part");
    makeZip(archive().string(), {{"EN.rar", "x"}});
    unzip();
    EXPECT_EQ(readAll(dataDir / "outside/victim"), "keep me");
    EXPECT_FALSE(fs::is_symlink(target() / "EN.rar"));
    EXPECT_EQ(readAll(target() / "EN.rar"), "x");
}

TEST_F(ZipExtractorTest, GarbageAndMissingArchivesFailCleanly) {
    writeFile(archive(), "this is not a zip archive at all");
    EXPECT_THROW(unzip(), std::runtime_error);
    EXPECT_THROW(ZipExtractor::unzip((dataDir / "none.zip").string(), target().string(), "EN.rar"),
                 std::runtime_error);
    makeZip(archive().string(), {{"EN.rar", "x"}});
    // The archive is good here and the name asked for is at fault: it has to be a plain file name,
    // neither empty nor with a folder or "..".
    for (const char* name : {"", "..", "sub/EN.rar", "../EN.rar", "/EN.rar"})
        EXPECT_THROW(ZipExtractor::unzip(archive().string(), target().string(), name),
                     std::runtime_error)
            << name;
    EXPECT_FALSE(fs::exists(target() / "EN.rar"));
}

TEST_F(ZipExtractorTest, EntryNames) {
    // Two dots matter only as a whole path segment, so "dots..in.name" passes. A backslash
    // separates segments like a slash, which is why "a\..\b" is refused below.
    for (const char* ok : {"EN.rar", "a/b.txt", "dots..in.name", "sub/", "a\\b"})
        EXPECT_TRUE(ZipExtractor::isSafeEntryName(ok)) << ok;
    for (const char* bad : {"", "..", "../x", "a/..", "a\\..\\b", "/x", "\\x", "c:x", "Z:/x"})
        EXPECT_FALSE(ZipExtractor::isSafeEntryName(bad)) << bad;
    // The explicit length keeps the NUL in the string. Built from a plain literal it would be just
    // "a", an acceptable name.
    EXPECT_FALSE(ZipExtractor::isSafeEntryName(std::string("a\0b", 3)));
}
} // namespace
