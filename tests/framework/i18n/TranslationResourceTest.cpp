// Checks the shipped translation resource against every tag the code and the scenes use.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {
// Cuts a line at each separator and keeps empty fields, so a field's index is its column. getline
// yields nothing after a final separator, so that last empty field is added by hand: "ca\t\t"
// gives "ca", "" and "". An empty line gives no fields.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, sep))
        out.push_back(f);
    if (!line.empty() && line.back() == sep) out.push_back("");
    return out;
}

// rows is keyed by tag, and each value still holds the tag in field 0, so header and row share the
// same column numbers.
struct Table {
    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> rows;
};

Table readTable() {
    // Binary mode leaves line endings untranslated, so a CRLF table would keep "\r" in its last
    // header cell and fail the header comparison.
    std::ifstream f(std::string(MARLUNE_SOURCE_DIR) + "/content/resources/string.txt",
                    std::ios::binary);
    Table t;
    std::string line;
    std::getline(f, line);
    t.header = split(line, '\t');
    while (std::getline(f, line)) {
        // Skipping empty lines guarantees that fields[0] below exists.
        if (line.empty()) continue;
        auto fields = split(line, '\t');
        // A tag that occurs twice keeps just its last row.
        t.rows[fields[0]] = fields;
    }
    return t;
}

// Tags in the sources: getText("x"), getTextUp("x"), tagName = "x", label(..., "x", size...)
// of the scene builders, and the verdict phrase tags.
std::set<std::string> tagsUsedInCode() {
    std::set<std::string> tags;
    // Each pattern has the tag as its one capture group, which the loop below reads as [1]. Tags
    // composed at run time have no literal to match, hence the numbered phrases added at the end.
    std::regex patterns[] = {
        std::regex(R"(getText(?:Up)?\(\"([A-Za-z0-9_]+)\"\))"),
        std::regex(R"(tagName = \"([A-Za-z0-9_]+)\")"),
        std::regex(R"(UiKit::label\([^;]*?\}, \"([A-Za-z0-9_]+)\")"),
        std::regex(R"(setTagName\(\"([A-Za-z0-9_]+)\"\))"),
    };
    for (const char* dir : {"framework", "game", "services"}) {
        std::string root = std::string(MARLUNE_SOURCE_DIR) + "/" + dir;
        if (!std::filesystem::is_directory(root)) continue;
        for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream f(e.path());
            std::string src((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            for (auto& re : patterns)
                for (std::sregex_iterator it(src.begin(), src.end(), re), end; it != end; ++it)
                    tags.insert((*it)[1]);
        }
    }
    for (int i = 1; i <= 7; ++i)
        tags.insert("muyBien" + std::to_string(i));
    for (int i = 1; i <= 4; ++i)
        tags.insert("regular" + std::to_string(i));
    for (int i = 1; i <= 5; ++i)
        tags.insert("mal" + std::to_string(i));
    return tags;
}
} // namespace

TEST(TranslationResource, HeaderHasTheFourteenLanguagesWithEnglishFirst) {
    Table t = readTable();
    std::vector<std::string> want = {"key", "en", "es", "fr", "de", "ca", "it", "pt",
                                     "nl",  "hu", "ru", "ro", "pl", "th", "no"};
    EXPECT_EQ(t.header, want);
}

TEST(TranslationResource, EveryTagUsedHasATextInEveryLanguage) {
    Table t = readTable();
    auto used = tagsUsedInCode();
    // The fixed phrases alone give 7 + 4 + 5 = 16 tags, so passing 20 takes at least five more
    // from the source scan.
    EXPECT_GT(used.size(), 20u); // the scan itself works
    for (auto& tag : used) {
        auto it = t.rows.find(tag);
        if (it == t.rows.end()) {
            ADD_FAILURE() << "tag '" << tag << "' is used in the code but missing from string.txt";
            continue;
        }
        // A short row would put the column reads below out of range, so a wrong length ends the
        // test here.
        ASSERT_EQ(it->second.size(), t.header.size()) << tag;
        for (size_t col = 1; col < t.header.size(); ++col) {
            std::string text = it->second[col];
            EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos)
                << "tag '" << tag << "' has no " << t.header[col] << " text";
        }
    }
}

TEST(TranslationResource, NoTabsAndEveryPlaceholderKept) {
    Table t = readTable();
    for (auto& [tag, fields] : t.rows) {
        EXPECT_EQ(fields.size(), t.header.size())
            << "row '" << tag << "' has a stray TAB or a missing column";
        for (const char* ph : {"{n}", "#appname"}) {
            // English decides which placeholders a row needs; a translation is only checked for
            // those its English text contains.
            if (fields.size() < 2 || fields[1].find(ph) == std::string::npos) continue;
            for (size_t col = 2; col < fields.size(); ++col)
                EXPECT_NE(fields[col].find(ph), std::string::npos)
                    << "tag '" << tag << "' lacks " << ph << " in " << t.header[col];
        }
    }
}
