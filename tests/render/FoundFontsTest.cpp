// The list of fonts found on an earlier start is outside input: a damaged line, a font
// file that changed or went away, or a list that is not ours is never used, so the font
// is looked up again instead of opening the wrong file.
#include "render/FoundFonts.h"
#include "support/EngineFixture.h"
#include <fstream>

namespace {
// Each test works on a real file and a real list in the data folder, because a font counts as
// found only while its file matches what was noted.
class FoundFontsTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The folder has to exist first; opening a stream does not create it, and write would fail
        // without a word.
        std::filesystem::create_directories(dataDir);
        font = (dataDir / "Some Sans.ttf").string();
        write(font, "not really a font, but a file of a known size");
    }
    // Truncates, so writing again replaces the content and changes the size, which is how the
    // tests stand in for an updated font.
    static void write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    std::string list() const { return (dataDir / FoundFonts::FILE_NAME).string(); }
    // The line the game writes for `font` as it is now.
    std::string lineFor(const std::string& family, const char* weight) const {
        // Goes through note and save instead of building the text by hand, so the line carries the
        // real size and path of the file. It reads the first line of the list, so it expects no
        // list from before.
        FoundFonts f;
        f.load(dataDir.string());
        f.note(family, std::string(weight) == "bold", font);
        EXPECT_TRUE(f.save());
        std::ifstream in(list());
        std::string line;
        std::getline(in, line);
        return line;
    }
    std::string font;
};

TEST_F(FoundFontsTest, AFontNotedOnOneStartIsFoundOnTheNextUntilItsFileChanges) {
    FoundFonts first;
    first.load(dataDir.string());
    EXPECT_FALSE(first.find("Some Sans", false)) << "no list yet";
    first.note("Some Sans", false, font);
    ASSERT_TRUE(first.save());

    // A second object knows nothing but what was saved, like a new start of the game.
    FoundFonts next;
    next.load(dataDir.string());
    EXPECT_EQ(next.find("Some Sans", false).value_or("<none>"), font);
    EXPECT_FALSE(next.find("Some Sans", true)) << "only the weight that was noted";
    EXPECT_FALSE(next.find("Other Sans", false));

    // The new text is shorter. next is not loaded again, so find itself must compare the file with
    // the noted details.
    write(font, "an updated font, of another size");
    EXPECT_FALSE(next.find("Some Sans", false)) << "an updated font file is looked up again";
    std::filesystem::remove(font);
    EXPECT_FALSE(next.find("Some Sans", false)) << "a removed font file is looked up again";
}

TEST_F(FoundFontsTest, DamagedListsAreIgnoredLineByLine) {
    std::string good = lineFor("Some Sans", "regular");
    ASSERT_FALSE(good.empty());
    // Makes a copy of the good line with one spot altered. The text in from must occur in it:
    // otherwise find returns npos and replace throws.
    auto with = [&](std::string from, const std::string& to) {
        std::string s = good;
        return s.replace(s.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        bool found;
    };
    // Each bad row breaks one thing in a line that would otherwise be found, so no other fault can
    // explain the result. In the overlong list the good line comes first, yet it is not used: past
    // MAX_BYTES the whole list is refused.
    const Case cases[] = {
        {"the line as written", good + "\n", true},
        {"no line break at the end", good, true},
        {"among damaged lines", "\t\t\t\t\n\xff\xfe garbage\nSome Sans\tregular\n" + good + "\n",
         true},
        {"an unknown weight", with("\tregular\t", "\theavy\t"), false},
        {"a size that is no number", with("\tregular\t", "\tregular\tx"), false},
        {"a relative path", with("\t/", "\t"), false},
        {"a field too many", good + "\textra", false},
        {"a field missing", good.substr(0, good.rfind('\t')), false},
        {"a longer list than any of ours", good + "\n" + std::string(FoundFonts::MAX_BYTES, '#'),
         false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        write(list(), c.text);
        // A new object for each row, so a font found in one cannot linger into the next.
        FoundFonts f;
        f.load(dataDir.string());
        EXPECT_EQ(bool(f.find("Some Sans", false)), c.found) << c.what;
    }
    // A list that is a folder is no list either.
    std::filesystem::remove(list());
    // The file of the last row had to go first, since a folder cannot be made under a name in use.
    std::filesystem::create_directories(list());
    FoundFonts f;
    f.load(dataDir.string());
    EXPECT_FALSE(f.find("Some Sans", false));
    // Gives save something to write; with nothing new it would succeed without touching the disk.
    f.note("Some Sans", false, font);
    EXPECT_FALSE(f.save()) << "it cannot be replaced, and saying so is all";
}

TEST_F(FoundFontsTest, WhatTheListCannotHoldIsNotNoted) {
    FoundFonts f;
    f.load(dataDir.string());
    std::string tabbed = (dataDir / "Tab\tSans.ttf").string();
    // The file exists, so the tab in its path is the one reason left to refuse it. Tabs separate
    // the fields of a line and line breaks end it, so neither fits in a family name or path.
    write(tabbed, "x");
    f.note("Some Sans", false, tabbed);
    f.note("Line\nSans", false, font);
    f.note("Some Sans", true, "relative.ttf");
    // Absolute but with no file behind it, so there is no size to note.
    f.note("Some Sans", true, (dataDir / "missing.ttf").string());
    // Having nothing to write counts as success, and no empty list is left behind.
    ASSERT_TRUE(f.save());
    EXPECT_FALSE(std::filesystem::exists(list())) << "nothing new was noted";
}
} // namespace
