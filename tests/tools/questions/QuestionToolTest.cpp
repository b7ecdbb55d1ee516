#include "tools/questions/QuestionTool.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/QuerysBDD.h"
#include "game/state/GamePref.h"
#include "support/SpineFixture.h"
#include "tools/questions/QuestionSource.h"
#include <fstream>
#include <set>
#include <sstream>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
const std::string HEADER = "id\ttheme\tdifficulty\tquestion\tsolution\twrong1\twrong2\twrong3\n";

class QuestionToolTest : public SpineFixture {
  protected:
    struct Run {
        int status;
        std::string out, err;
    };
    Run tool(std::vector<std::string> args) {
        std::ostringstream out, err;
        int status = QuestionTool::run(args, out, err);
        return {status, out.str(), err.str()};
    }
    fs::path source(const std::string& name, const std::string& text) {
        auto p = dataDir / "src" / name;
        writeFile(p, text);
        return p;
    }
    static std::vector<std::string> entries(const fs::path& zip) {
        std::vector<std::string> names;
        int code = 0;
        zip_t* za = zip_open(zip.c_str(), ZIP_RDONLY, &code);
        if (!za) return names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            names.push_back(zip_get_name(za, zip_uint64_t(i), 0));
        zip_discard(za);
        return names;
    }
    // The numbers of the counts table's line for `theme`: five difficulties and the total.
    static std::vector<int> counts(const std::string& report, const std::string& theme) {
        std::istringstream lines(report);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            if (first != theme) continue;
            std::vector<int> numbers;
            for (int n; words >> n;)
                numbers.push_back(n);
            return numbers;
        }
        return {};
    }
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

const std::string SAMPLE =
    HEADER + "7\tscience\t1\tWhat planet do we live on?\tEarth\tMars\tVenus\tJupiter\n"
             "8\thistory\t2\tWhich wall fell in 1989?\tThe Berlin Wall\tHadrian's Wall\t"
             "The Great Wall\tThe Western Wall\n"
             "9\tsports\t5\tHow many rings are on the Olympic flag?\tFive\tFour\tSix\tSeven\n";

TEST_F(QuestionToolTest, EveryKindOfBadRowIsNamedByFileLineAndField) {
    const std::pair<std::string, std::string> cases[] = {
        {"1\tscience\t1\tQ; really?\tS\ta\tb\tc", "en.tsv:2: field question: contains ';'"},
        {"1\tscience\t1\tQ\tS;T\ta\tb\tc", "en.tsv:2: field solution: contains ';'"},
        {"1\tscience\t1\tQ\tS\ta\tb\tc\td", "en.tsv:2: field wrong3: 9 fields instead of 8"},
        {"1\tscience\t1\tQ\tS\ta\tb", "en.tsv:2: field wrong3: missing"},
        {"1\tscience\t1\tQ\tS\ta\tS\tc", "en.tsv:2: field wrong2: equal to the solution"},
        {"1\tscience\t1\tQ\t \ta\tb\tc", "en.tsv:2: field solution: empty"},
        {"1\tscience\t1\t\tS\ta\tb\tc", "en.tsv:2: field question: empty"},
        {"1\tscience\t0\tQ\tS\ta\tb\tc", "en.tsv:2: field difficulty: '0' is not 1 to 5"},
        {"1\tscience\t6\tQ\tS\ta\tb\tc", "en.tsv:2: field difficulty: '6' is not 1 to 5"},
        {"1\tscience\tthree\tQ\tS\ta\tb\tc", "en.tsv:2: field difficulty: 'three' is not 1 to 5"},
        {"1\tcooking\t1\tQ\tS\ta\tb\tc", "en.tsv:2: field theme: 'cooking' is not one of"},
        {"x1\tscience\t1\tQ\tS\ta\tb\tc", "en.tsv:2: field id: 'x1' is not a whole number"},
        {"1\tscience\t1\tQ\xff\tS\ta\tb\tc", "en.tsv:2: field question: not valid UTF-8"},
        {"1\tscience\t1\tQ\tS\ta\tb\tc\n1\tarts\t2\tQ2\tS2\ta\tb\tc",
         "en.tsv:3: field id: duplicate id 1 (first on line 2)"},
    };
    for (const auto& [rows, message] : cases) {
        auto result = QuestionSource::parse(HEADER + rows + "\n", "en.tsv");
        ASSERT_FALSE(result.ok()) << rows;
        EXPECT_NE(result.errors.front().find(message), std::string::npos)
            << "got: " << result.errors.front() << "\nwanted: " << message;
    }
    auto header = QuestionSource::parse("id\ttheme\tquestion\n", "en.tsv");
    ASSERT_FALSE(header.ok());
    EXPECT_EQ(header.errors.front().rfind("en.tsv:1: field header:", 0), 0u);
}

TEST_F(QuestionToolTest, BuildRefusesAFaultyFileAndWritesNothing) {
    auto src = source("en.tsv", SAMPLE + "10\tarts\t1\tQ\tSame\tSame\tb\tc\n");
    auto run = tool({"build", src.string(), "--out", (dataDir / "out").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("en.tsv:5: field wrong1: equal to the solution"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dataDir / "out/EN.zip"));
}

TEST_F(QuestionToolTest, BuildThenDecodeGivesTheSourceBack) {
    auto src = source("en.tsv", SAMPLE);
    auto out = dataDir / "out";
    auto built = tool({"build", src.string(), "--out", out.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(entries(out / "EN.zip"), std::vector<std::string>{"EN.rar"});
    auto decoded = tool({"decode", (out / "EN.zip").string()});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, SAMPLE);

    // Same sources, same bytes: the packaged archives do not change from build to build.
    std::string first = readAll(out / "EN.zip");
    ASSERT_EQ(tool({"build", src.string(), "--out", out.string()}).status, 0);
    EXPECT_EQ(readAll(out / "EN.zip"), first);
    EXPECT_FALSE(fs::exists(out / "EN.rar.part"));
}

TEST_F(QuestionToolTest, DecodeWithTheWrongPassPhraseFailsCleanly) {
    auto src = source("en.tsv", SAMPLE);
    ASSERT_EQ(tool({"build", src.string(), "--out", (dataDir / "out").string()}).status, 0);
    writeFile(dataDir / "other.conf", "db_passphrase=Not_the_one\n");
    AppParams::resetForTests(); // as in a fresh run of the tool, where --config comes first
    auto decoded = tool({"--config", (dataDir / "other.conf").string(), "decode",
                         (dataDir / "out/EN.zip").string()});
    EXPECT_EQ(decoded.status, 1);
    EXPECT_NE(decoded.err.find("padding does not check out"), std::string::npos) << decoded.err;
    EXPECT_EQ(tool({"decode", (dataDir / "nothing.zip").string()}).status, 1);
}

TEST_F(QuestionToolTest, TheGameFindsHistoryUnderTableThemeFour) {
    auto out = dataDir / "package/raw";
    ASSERT_EQ(tool({"build", source("en.tsv", SAMPLE).string(), "--out", out.string()}).status, 0);
    Application::setPackageDataPath((dataDir / "package").string());
    Application::setPersistentDataPath((dataDir / "private").string());
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
    QuerysBDD::respostes.clear();
    QuerysBDD::GetQuestion(2);
    std::string current = DataBaseAccess::getPreguntaActual();
    EXPECT_EQ(current.rfind("2;Which wall fell in 1989?;", 0), 0u) << current;

    SqliteDatabase db((dataDir / "private/EN.rar").string());
    auto row = db.executeQuery("select tema, temamarlune from preguntes where id = 8;");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->first().getString("tema"), "history");
    EXPECT_EQ(row->first().getInt("temamarlune"), 4);
}

TEST_F(QuestionToolTest, CheckCountsPerThemeAndDifficultyAndFindsRepeatedSolutions) {
    auto src =
        source("en.tsv", SAMPLE + "10\tscience\t1\tOur home planet?\tEarth\tMoon\tSun\tMars\n");
    auto run = tool({"check", src.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("4 questions"), std::string::npos) << run.out;
    EXPECT_EQ(counts(run.out, "science"), (std::vector<int>{2, 0, 0, 0, 0, 2})) << run.out;
    EXPECT_EQ(counts(run.out, "history"), (std::vector<int>{0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(counts(run.out, "sports"), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(counts(run.out, "arts"), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_NE(run.out.find("en.tsv:5: id 10 repeats the solution 'Earth' of line 2 (id 7)"),
              std::string::npos)
        << run.out;
}

TEST_F(QuestionToolTest, UsageErrors) {
    EXPECT_EQ(tool({}).status, 2);
    EXPECT_EQ(tool({"build", "en.tsv"}).status, 2) << "no --out";
    EXPECT_EQ(tool({"frobnicate", "x"}).status, 2);
    auto badName = tool(
        {"build", source("english.tsv", SAMPLE).string(), "--out", (dataDir / "out").string()});
    EXPECT_EQ(badName.status, 1);
    EXPECT_NE(badName.err.find("two-letter language code"), std::string::npos);
}

TEST_F(QuestionToolTest, ShippedBanksAreCompleteAndPackaged) {
    const std::string dir = std::string(MARLUNE_SOURCE_DIR) + "/content/questions";
    auto run = tool({"check", dir + "/en.tsv", dir + "/es.tsv"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const auto& name : QuestionSource::themeNames())
        EXPECT_EQ(counts(run.out, name), (std::vector<int>{40, 40, 40, 40, 40, 200})) << name;
    EXPECT_EQ(run.out.find("is missing in"), std::string::npos) << "both banks share their ids";

    // Within a theme no two questions share a solution (across themes a few countries
    // and cities do, on purpose).
    for (const char* lang : {"en.tsv", "es.tsv"}) {
        std::ifstream f(dir + "/" + lang);
        std::string line;
        std::getline(f, line);
        std::set<std::pair<std::string, std::string>> seen;
        while (std::getline(f, line)) {
            std::vector<std::string> fields;
            std::stringstream ss(line);
            for (std::string x; std::getline(ss, x, '\t');)
                fields.push_back(x);
            ASSERT_EQ(fields.size(), 8u) << line;
            EXPECT_TRUE(seen.insert({fields[1], fields[4]}).second)
                << lang << ": solution '" << fields[4] << "' repeats in " << fields[1];
        }
    }

    // The build put both archives in the package data folder.
    for (const char* code : {"EN", "ES"}) {
        fs::path zip = fs::path(MARLUNE_PACKAGE_DIR) / "raw" / (std::string(code) + ".zip");
        EXPECT_EQ(entries(zip), std::vector<std::string>{std::string(code) + ".rar"}) << zip;
    }
    auto decoded = tool({"decode", std::string(MARLUNE_PACKAGE_DIR) + "/raw/ES.zip"});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_NE(decoded.out.find("creó a Mickey Mouse en 1928?\tWalt Disney"), std::string::npos);
}
} // namespace
