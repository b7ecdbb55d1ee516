/*
 * Runs the question tool inside the test process with the argument lists of its command line, and
 * checks the exit status, the two output texts and the files left behind. Sources are
 * tab-separated texts written under the test's data folder; they are checked, built into a zip
 * that holds one database, and decoded back into text. A few tests call the parser, the database
 * writer or the test for names directly. Messages are mostly matched as fragments, because they
 * contain paths that change with the data folder.
 */
#include "tools/questions/QuestionTool.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/QuerysBDD.h"
#include "game/state/GamePref.h"
#include "support/SpineFixture.h"
#include "support/ZipFixture.h"
#include "tools/questions/QuestionComparison.h"
#include "tools/questions/QuestionDbBuilder.h"
#include "tools/questions/QuestionSource.h"
#include <csignal>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
const std::string HEADER = "id\ttheme\tdifficulty\tquestion\tsolution\twrong1\twrong2\twrong3\n";

// Keeps no state of its own: the helpers work under dataDir or on what they are given.
class QuestionToolTest : public SpineFixture {
  protected:
    // What one run leaves behind. The tests expect status 0 for success, 1 for an input or output
    // that failed and 2 for a wrong command line; `out` has reports and decoded text, `err` the
    // reasons for a failure.
    struct Run {
        int status;
        std::string out, err;
    };
    // Nothing process-wide is reset between two calls within a test, so configuration loaded by
    // one run is still there for the next; a test that needs a fresh run has to reset it itself.
    Run tool(std::vector<std::string> args) {
        std::ostringstream out, err;
        int status = QuestionTool::run(args, out, err);
        return {status, out.str(), err.str()};
    }
    // Files of one test land side by side in the same folder, which matters when the tool looks
    // for English beside a translation. A second call with the same name replaces the file.
    fs::path source(const std::string& name, const std::string& text) {
        auto p = dataDir / "src" / name;
        writeFile(p, text);
        return p;
    }
    // Names in archive order. An archive that cannot be opened gives an empty list, so a
    // comparison with an expected name fails instead of the helper.
    static std::vector<std::string> entries(const fs::path& zip) {
        std::vector<std::string> names;
        int code = 0;
        zip_t* za = zip_open(zip.c_str(), ZIP_RDONLY, &code);
        if (!za) return names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            names.push_back(zip_get_name(za, zip_uint64_t(i), 0));
        // Closes the archive without writing anything back.
        zip_discard(za);
        return names;
    }
    // The numbers of the counts table's line for `theme`: five difficulties and the total.
    // The counts of `theme` in the `nth` table of a check report (one table per file).
    static std::vector<int> counts(const std::string& report, const std::string& theme,
                                   size_t nth = 0) {
        std::istringstream lines(report);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            // The counter goes down only on lines that start with the theme, because `||` stops at
            // the first true part. With nth = 1 the first such line is skipped (1 > 0) and the
            // second is taken (0 > 0 is false).
            if (first != theme || nth-- > 0) continue;
            // Reading stops at the first word that is not a number or at the end of the line.
            std::vector<int> numbers;
            for (int n; words >> n;)
                numbers.push_back(n);
            return numbers;
        }
        // No such line: an empty list differs from any expected row of six numbers, so a missing
        // table fails the test too.
        return {};
    }
    // Raw bytes, so whole archives can be compared. A file that cannot be opened gives an empty
    // string.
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
        // A fatal check, since front() below needs at least one error. Only the first error is
        // compared, so the expected one has to come before any other that the row causes.
        ASSERT_FALSE(result.ok()) << rows;
        EXPECT_NE(result.errors.front().find(message), std::string::npos)
            << "got: " << result.errors.front() << "\nwanted: " << message;
    }
    auto header = QuestionSource::parse("id\ttheme\tquestion\n", "en.tsv");
    ASSERT_FALSE(header.ok());
    // rfind starting at position 0 can match only at the very beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(header.errors.front().rfind("en.tsv:1: field header:", 0), 0u);
}

TEST_F(QuestionToolTest, BuildRefusesAFaultyFileAndWritesNothing) {
    auto src = source("en.tsv", SAMPLE + "10\tarts\t1\tQ\tSame\tSame\tb\tc\n");
    auto run = tool({"build", src.string(), "--out", (dataDir / "out").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("en.tsv:5: field wrong1: equal to the solution"), std::string::npos)
        << run.err;
    // The archive's name is the source's language code in capitals: en.tsv would have become
    // EN.zip.
    EXPECT_FALSE(fs::exists(dataDir / "out/EN.zip"));
}

TEST_F(QuestionToolTest, BuildThenDecodeGivesTheSourceBack) {
    auto src = source("en.tsv", SAMPLE);
    auto out = dataDir / "out";
    auto built = tool({"build", src.string(), "--out", out.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    // The single entry is the SQLite database itself, stored under a .rar name.
    EXPECT_EQ(entries(out / "EN.zip"), std::vector<std::string>{"EN.rar"});
    auto decoded = tool({"decode", (out / "EN.zip").string()});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    // Compares the whole text, so the header, the order of the rows and every field have to
    // survive the way into the database and back.
    EXPECT_EQ(decoded.out, SAMPLE);

    // Same sources, same bytes: the packaged archives do not change from build to build.
    std::string first = readAll(out / "EN.zip");
    ASSERT_EQ(tool({"build", src.string(), "--out", out.string()}).status, 0);
    EXPECT_EQ(readAll(out / "EN.zip"), first);
    // No file under the intermediate name may remain after a successful build.
    EXPECT_FALSE(fs::exists(out / "EN.rar.part"));
}

TEST_F(QuestionToolTest, DecodeWithTheWrongPassPhraseFailsCleanly) {
    auto src = source("en.tsv", SAMPLE);
    ASSERT_EQ(tool({"build", src.string(), "--out", (dataDir / "out").string()}).status, 0);
    // The archive above was built under the phrase in force by default. Another phrase must end in
    // an error at the padding, not in rows of garbage.
    writeFile(dataDir / "other.conf", "db_passphrase=Not_the_one\n");
    AppParams::resetForTests(); // as in a fresh run of the tool, where --config comes first
    auto decoded = tool({"--config", (dataDir / "other.conf").string(), "decode",
                         (dataDir / "out/EN.zip").string()});
    EXPECT_EQ(decoded.status, 1);
    EXPECT_NE(decoded.err.find("padding does not check out"), std::string::npos) << decoded.err;
    // A missing archive is a failed input, status 1; status 2 is kept for wrong command lines.
    EXPECT_EQ(tool({"decode", (dataDir / "nothing.zip").string()}).status, 1);
}

TEST_F(QuestionToolTest, TheGameFindsHistoryUnderTableThemeFour) {
    // The game looks for its archives in `raw` under the package path and unpacks them into the
    // persistent path, which is why the build writes here and the database is opened from
    // `private` below.
    auto out = dataDir / "package/raw";
    ASSERT_EQ(tool({"build", source("en.tsv", SAMPLE).string(), "--out", out.string()}).status, 0);
    Application::setPackageDataPath((dataDir / "package").string());
    Application::setPersistentDataPath((dataDir / "private").string());
    GamePref::saveGameMode(GamePref::TEMA_3_HISTORIA);
    // Questions already held in memory could answer the request without the new database being
    // read.
    QuerysBDD::respostes.clear();
    // SAMPLE has one history question and its difficulty is 2, so only one question can come back.
    QuerysBDD::GetQuestion(2);
    std::string current = DataBaseAccess::getPreguntaActual();
    // The fields of the current question are joined by ';'. A ';' inside a text would shift all
    // the fields after it, which is why the source parser refuses one.
    EXPECT_EQ(current.rfind("2;Which wall fell in 1989?;", 0), 0u) << current;

    SqliteDatabase db((dataDir / "private/EN.rar").string());
    // Row 8 carries its theme twice: as the word from the source and as the number 4.
    auto row = db.executeQuery("select tema, temamarlune from preguntes where id = 8;");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->first().getString("tema"), "history");
    EXPECT_EQ(row->first().getInt("temamarlune"), 4);
}

TEST_F(QuestionToolTest, CheckCountsPerThemeAndDifficultyAndFindsRepeatedSolutions) {
    auto src =
        source("en.tsv", SAMPLE + "10\tscience\t1\tOur home planet?\tEarth\tMoon\tSun\tMars\n");
    auto run = tool({"check", src.string()});
    // A repeated solution is reported in the output but does not fail the check.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("4 questions"), std::string::npos) << run.out;
    EXPECT_EQ(counts(run.out, "science"), (std::vector<int>{2, 0, 0, 0, 0, 2})) << run.out;
    EXPECT_EQ(counts(run.out, "history"), (std::vector<int>{0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(counts(run.out, "sports"), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    // A theme without questions still has its line of zeros; had the line been left out, counts
    // would return an empty list and this would fail.
    EXPECT_EQ(counts(run.out, "arts"), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_NE(run.out.find("en.tsv:5: id 10 repeats the solution 'Earth' of line 2 (id 7)"),
              std::string::npos)
        << run.out;
}

TEST_F(QuestionToolTest, UsageErrors) {
    // Status 2 answers a wrong command line: no command at all, a build without its output folder,
    // an unknown command.
    EXPECT_EQ(tool({}).status, 2);
    EXPECT_EQ(tool({"build", "en.tsv"}).status, 2) << "no --out";
    EXPECT_EQ(tool({"frobnicate", "x"}).status, 2);
    // The command line is well formed here, but the archive takes its name from the source's, and
    // "english" gives no language code. That is a fault of the input, hence status 1.
    auto badName = tool(
        {"build", source("english.tsv", SAMPLE).string(), "--out", (dataDir / "out").string()});
    EXPECT_EQ(badName.status, 1);
    EXPECT_NE(badName.err.find("two-letter language code"), std::string::npos);
}

TEST_F(QuestionToolTest, ShippedBanksAreCompleteAndPackaged) {
    // Reads the banks the game ships instead of texts made for the test, so an edit to the content
    // can fail this test as well as a change to the tool.
    const std::string dir = std::string(MARLUNE_SOURCE_DIR) + "/content/questions";
    std::vector<std::string> banks;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tsv") banks.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorting makes every run go through the banks alike.
    std::sort(banks.begin(), banks.end());
    // English and at least one other language, otherwise the comparison would pass with nothing to
    // compare.
    ASSERT_GE(banks.size(), 2u);
    // Every language is held against English: same ids, themes and difficulties.
    auto run = tool({"check", dir});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Each theme needs 40 questions at each of the five difficulties, 5 x 40 = 200 in total. The
    // check prints one table per file, and index i picks the table.
    for (const auto& name : QuestionSource::themeNames())
        for (size_t i = 0; i < banks.size(); ++i)
            EXPECT_EQ(counts(run.out, name, i), (std::vector<int>{40, 40, 40, 40, 40, 200}))
                << name << " in bank " << i;
    EXPECT_EQ(run.out.find("is missing in"), std::string::npos) << "the banks share their ids";

    // Within a theme no two questions share a solution (across themes a few countries
    // and cities do, on purpose).
    for (const auto& lang : banks) {
        std::ifstream f(dir + "/" + lang);
        std::string line;
        // Passes over the header line, which is no question.
        std::getline(f, line);
        // Pairs of theme and solution, fields 1 and 4 of a row. The set is made anew for each
        // bank, since translations may share names and numbers.
        std::set<std::pair<std::string, std::string>> seen;
        while (std::getline(f, line)) {
            std::vector<std::string> fields;
            std::stringstream ss(line);
            for (std::string x; std::getline(ss, x, '\t');)
                fields.push_back(x);
            // A fatal check, since fields[4] is read next. getline gives no field after a final
            // tab, so a row whose last text is empty counts seven fields and stops here.
            ASSERT_EQ(fields.size(), 8u) << line;
            EXPECT_TRUE(seen.insert({fields[1], fields[4]}).second)
                << lang << ": solution '" << fields[4] << "' repeats in " << fields[1];
        }
    }

    // The build put every archive in the package data folder.
    for (const auto& lang : banks) {
        // "en.tsv" gives "en", then "EN" for both the archive and the database in it. The cast to
        // unsigned char keeps toupper within the values it is defined for.
        std::string code = lang.substr(0, 2);
        for (char& c : code)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        fs::path zip = fs::path(MARLUNE_PACKAGE_DIR) / "raw" / (code + ".zip");
        EXPECT_EQ(entries(zip), std::vector<std::string>{std::string(code) + ".rar"}) << zip;
    }
    auto decoded = tool({"decode", std::string(MARLUNE_PACKAGE_DIR) + "/raw/ES.zip"});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    // The accented letter shows that UTF-8 text comes through packaging unchanged, and the tab
    // that the solution directly follows its question.
    EXPECT_NE(decoded.out.find("creó a Mickey Mouse en 1928?\tWalt Disney"), std::string::npos);
}
} // namespace

namespace {
// Counts copies, not bytes: 120 copies of "é" are 240 bytes.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST_F(QuestionToolTest, TextsOverTheLimitsOrWithControlCharactersAreNamed) {
    // Both letters take two bytes in UTF-8, so these are 240 and 80 bytes long and still exactly
    // at the limits of 120 and 40 characters.
    const std::string q120 = repeat("é", 120), a40 = repeat("ж", 40);
    // Positions in the messages are counted from 1, so a control character right after "Q" is
    // character 2. The zero byte is added as a string of length 1 because a plain literal would
    // end at it. In the last two cases a text of 5000 bytes takes the line past 4096, and the
    // message names the field where that happens: the question in one, wrong3 in the other.
    const std::pair<std::string, std::string> cases[] = {
        {"1\tscience\t1\t" + q120 + "é\tS\ta\tb\tc",
         "en.tsv:2: field question: 121 characters, more than 120 fit"},
        {"1\tscience\t1\tQ\t" + repeat("x", 41) + "\ta\tb\tc",
         "en.tsv:2: field solution: 41 characters, more than 40 fit"},
        {"1\tscience\t1\tQ\tS\ta\tb\t" + a40 + "ж", "en.tsv:2: field wrong3: 41 characters"},
        {"1\tscience\t1\tQ" + std::string(1, '\0') + "uestion\tS\ta\tb\tc",
         "en.tsv:2: field question: contains the control character U+0000 at character 2"},
        {"1\tscience\t1\tQ\tS\ta\tb\x01\tc", "en.tsv:2: field wrong2: contains the control "
                                             "character U+0001 at character 2"},
        {"1\tscience\t1\tQ\tS\xC2\x85T\ta\tb\tc",
         "en.tsv:2: field solution: contains the control character U+0085"},
        {"1\tscience\t1\tQ\x7F\tS\ta\tb\tc", "en.tsv:2: field question: contains the control "
                                             "character U+007F"},
        {"1\tscience\t1\tQ\rQ\tS\ta\tb\tc", "en.tsv:2: field question: contains the control "
                                            "character U+000D"},
        {"1\tscience\t1\t" + repeat("Long ", 1000) + "\tS\ta\tb\tc",
         "en.tsv:2: field question: the line is longer than 4096 bytes"},
        {"1\tscience\t1\tQ\tS\ta\tb\t" + repeat("c", 5000),
         "en.tsv:2: field wrong3: the line is longer than 4096 bytes"},
    };
    for (const auto& [row, message] : cases) {
        auto result = QuestionSource::parse(HEADER + row + "\n", "en.tsv");
        ASSERT_FALSE(result.ok()) << message;
        EXPECT_NE(result.errors.front().find(message), std::string::npos)
            << "got: " << result.errors.front() << "\nwanted: " << message;
    }
    // At the limits, counted in characters rather than bytes.
    auto atLimits = QuestionSource::parse(HEADER + "1\tscience\t1\t" + q120 + "\t" + a40 +
                                              "\ta\tb\t" + repeat("ю", 40) + "\n",
                                          "en.tsv");
    // The text after << is evaluated only when the check fails, and then there is an error for
    // front() to return.
    EXPECT_TRUE(atLimits.ok()) << atLimits.errors.front();
}

TEST_F(QuestionToolTest, OnlyRegularFilesOfSaneSizeAreRead) {
    // Opening a pipe that has no writer normally blocks, so a reader that opened first and checked
    // the type later could hang here instead of failing.
    ASSERT_EQ(mkfifo((dataDir / "fifo.tsv").c_str(), 0600), 0);
    fs::create_directories(dataDir / "folder.tsv");
    auto huge = source("en.tsv", SAMPLE);
    // One byte over the limit. The file is extended with zero bytes, so a reader that did not look
    // at the size first would meet them as content and give another message.
    fs::resize_file(huge, QuestionSource::MAX_FILE_BYTES + 1);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {(dataDir / "fifo.tsv").string(), "fifo.tsv: not a regular file"},
        {(dataDir / "folder.tsv").string(), "folder.tsv: not a regular file"},
        {huge.string(), "en.tsv: larger than 16 MiB"},
        {(dataDir / "none.tsv").string(), "none.tsv: cannot be read"},
    };
    for (const auto& [path, message] : cases) {
        auto result = QuestionSource::read(path);
        ASSERT_FALSE(result.ok()) << path;
        EXPECT_NE(result.errors.front().find(message), std::string::npos) << result.errors.front();
    }
    // This device never reaches an end of file, so the command has to refuse it by its type before
    // reading.
    auto run = tool({"check", "/dev/zero"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("/dev/zero: not a regular file"), std::string::npos) << run.err;
}

// English and a French translation of it; each case changes the French file.
const std::string ENGLISH =
    HEADER + "7\tscience\t1\tWhat planet do we live on?\tEarth\tMars\tVenus\tJupiter\n"
             "8\thistory\t2\tWho painted the Mona Lisa?\tLeonardo da Vinci\tRaphael\t"
             "Michelangelo\tTitian\n"
             "9\tsports\t5\tHow many rings are on the Olympic flag?\t5\t4\t6\t7\n"
             "10\tarts\t3\tWhich instrument has 88 keys?\tThe piano\tThe violin\tThe harp\t"
             "The radio\n"
             "11\tscience\t2\tWhich scale measures acidity?\tpH scale\tRichter scale\t"
             "Beaufort scale\tMohs scale\n";
const std::string FRENCH =
    HEADER + "7\tscience\t1\tSur quelle planète vivons-nous ?\tLa Terre\tMars\tVénus\tJupiter\n"
             "8\thistory\t2\tQui a peint La Joconde ?\tLéonard de Vinci\tRaphaël\tMichel-Ange\t"
             "Titien\n"
             "9\tsports\t5\tCombien d'anneaux compte le drapeau olympique ?\t5\t4\t6\t7\n"
             "10\tarts\t3\tQuel instrument a 88 touches ?\tLe piano\tLe violon\tLa harpe\t"
             "La radio\n"
             "11\tscience\t2\tQuelle échelle mesure l'acidité ?\téchelle de pH\t"
             "échelle de Richter\téchelle de Beaufort\téchelle de Mohs\n";

// Changes the first occurrence only. When `from` is not found the text comes back as it was, so a
// case with a misspelt `from` would silently check the unchanged translation.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(QuestionToolTest, ALanguageIsHeldAgainstEnglish) {
    auto en = source("en.tsv", ENGLISH);
    const std::string enName = en.string();
    // Findings are looked for in the error text and decide the status; notes are looked for in the
    // normal output. What `absent` lists must not be in the error text.
    struct Case {
        const char* what;
        std::string french;
        std::vector<std::string> findings; // none: the check passes
        std::vector<std::string> notes;
        std::vector<std::string> absent = {};
    };
    // Samples of the six accepted texts, followed by the summary line with their number.
    const std::vector<std::string> usualNotes = {
        "fr.tsv:2: field wrong1: note: 'Mars' as in " + enName + ":2, accepted as a name",
        "fr.tsv:2: field wrong3: note: 'Jupiter'", "fr.tsv:4: field solution: note: '5'",
        "fr.tsv:4: field wrong3: note: '7'", "0 findings, 6 texts the same as in English accepted"};
    // A missing row has no line in the French file, so its message gives only the English one.
    // Changing id 10 to 12 causes two findings, an unknown id and a missing one. "The radio"
    // starts with a capital and is accepted as a name, which raises the accepted texts from six to
    // seven, while "pH scale" starts in lower case and counts as not translated.
    const Case cases[] = {
        {"a faithful translation", FRENCH, {}, usualNotes},
        {"a row missing",
         replaced(FRENCH,
                  "9\tsports\t5\tCombien d'anneaux compte le drapeau olympique ?\t5\t4\t6\t7\n",
                  ""),
         {"fr.tsv: field id: no row for id 9 of " + enName + ":4"},
         {}},
        {"an id English does not have",
         replaced(FRENCH, "10\tarts", "12\tarts"),
         {"fr.tsv:5: field id: id 12 is not in " + enName, "fr.tsv: field id: no row for id 10"},
         {}},
        {"another theme",
         replaced(FRENCH, "8\thistory", "8\tarts"),
         {"fr.tsv:3: field theme: 'arts' where " + enName + ":3 has 'history'"},
         {}},
        {"another difficulty",
         replaced(FRENCH, "9\tsports\t5", "9\tsports\t4"),
         {"fr.tsv:4: field difficulty: 4 where " + enName + ":4 has 5"},
         {}},
        {"the question left in English",
         replaced(FRENCH, "Qui a peint La Joconde ?", "Who painted the Mona Lisa?"),
         {"fr.tsv:3: field question: the same as in " + enName + ":3: not translated"},
         {}},
        {"a lower-case answer left in English",
         replaced(FRENCH, "échelle de pH", "pH scale"),
         {"fr.tsv:6: field solution: 'pH scale' is the same as in " + enName +
          ":6: not translated"},
         {}},
        {"a capitalised answer left in English: a name, for all the tool can tell",
         replaced(FRENCH, "La radio", "The radio"),
         {},
         {"fr.tsv:5: field wrong3: note: 'The radio' as in " + enName + ":5",
          "0 findings, 7 texts the same"}},
        {"a faulty row is reported once, not also as missing",
         replaced(FRENCH, "Le piano", "Le piano; à queue"),
         {"fr.tsv:5: field solution: contains ';'"},
         {},
         {"no row for id 10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the French file of the case before; the English one stays the same throughout.
        auto fr = source("fr.tsv", c.french);
        auto run = tool({"check", enName, fr.string()});
        // Notes alone leave the status at 0.
        EXPECT_EQ(run.status, c.findings.empty() ? 0 : 1) << run.err;
        for (const auto& f : c.findings)
            EXPECT_NE(run.err.find(f), std::string::npos)
                << "wanted: " << f << "\ngot: " << run.err;
        if (c.findings.empty()) {
            EXPECT_EQ(run.err, "");
        }
        for (const auto& n : c.notes)
            EXPECT_NE(run.out.find(n), std::string::npos)
                << "wanted: " << n << "\ngot: " << run.out;
        for (const auto& a : c.absent)
            EXPECT_EQ(run.err.find(a), std::string::npos) << "not wanted: " << a << "\n" << run.err;
    }
}

TEST_F(QuestionToolTest, EnglishIsFoundByOptionAmongTheFilesOrBesideTheFile) {
    auto en = source("en.tsv", ENGLISH);
    auto fr = source("fr.tsv", replaced(FRENCH, "8\thistory", "8\tarts"));
    // Neither the folder nor the file name would lead the tool here, so only the option can.
    writeFile(dataDir / "elsewhere/english.tsv", ENGLISH);
    // The same French text in a folder without an English file.
    writeFile(dataDir / "alone/fr.tsv", replaced(FRENCH, "8\thistory", "8\tarts"));
    const std::string finding = "field theme: 'arts' where ";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string against; // "" when nothing is compared
    };
    const Case cases[] = {
        {"en.tsv among the files", {"check", fr.string(), en.string()}, en.string()},
        {"en.tsv beside the file", {"check", fr.string()}, en.string()},
        {"the folder of both", {"check", (dataDir / "src").string()}, en.string()},
        {"--against names it",
         {"check", "--against", (dataDir / "elsewhere/english.tsv").string(),
          (dataDir / "alone/fr.tsv").string()},
         (dataDir / "elsewhere/english.tsv").string()},
        {"no English anywhere", {"check", (dataDir / "alone/fr.tsv").string()}, ""},
        {"English alone", {"check", en.string()}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = tool(c.args);
        // The changed theme is a valid one in itself, so the file passes when there is no English
        // to hold it against.
        if (c.against.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out.find("compared with"), std::string::npos) << run.out;
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(finding + c.against + ":3"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("compared with " + c.against), std::string::npos) << run.out;
    }
    // The option belongs to check; with build it makes the command line wrong.
    EXPECT_EQ(tool({"build", "--against", en.string(), en.string(), "--out", "x"}).status, 2);
}

TEST_F(QuestionToolTest, NamesAndNumbersLookTheSameInEveryLanguage) {
    // Accepted by how they look, not by knowledge of names: a capital or a digit at the start, or
    // no letters at all. "La bohème" passes although its second word is in lower case, "11 bit
    // studios" passes by its digits, and "Москва" shows that capitals are known beyond the Latin
    // alphabet.
    for (const char* same : {"Marie Curie", "La bohème", "100 °C", "H2O", "1969", "3,14", "...",
                             "Édith Piaf", "Москва", "11 bit studios"})
        EXPECT_TRUE(QuestionComparison::looksLikeNameOrNumber(same)) << same;
    // "the Beatles" is a name but starts in lower case, so it is taken for a text to translate.
    // "pH scale" fails the same way in spite of its inner capital.
    for (const char* word : {"pH scale", "radio", "échelle", "вода", "the Beatles"})
        EXPECT_FALSE(QuestionComparison::looksLikeNameOrNumber(word)) << word;
}
} // namespace

namespace {
TEST_F(QuestionToolTest, DecodeTakesOnlyTheDatabaseOutOfAnArchiveUnderTheGamesRules) {
    auto rows = QuestionSource::parse(SAMPLE, "en.tsv").rows;
    // Writes the bare database without an archive around it, so that the cases can pack its bytes
    // beside whatever entries they need.
    QuestionDbBuilder::writeDatabase(rows, (dataDir / "built.rar").string());
    const std::string db = readAll(dataDir / "built.rar");
    // Points temporary files at a folder of the test's own, where anything left behind can be
    // seen. The fixture removes the variable again after the test.
    setEnv("TMPDIR", (dataDir / "tmp").string());
    // The folder has to exist before the tool looks for a place to unpack.
    fs::create_directories(dataDir / "tmp");
    // With `refused` null the archive must decode to SAMPLE; otherwise it is a fragment of the
    // expected error.
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* refused; // nullptr: decoded
    };
    // The bomb is 2u << 20 = 2,097,152 zero bytes, which pack into a tiny fraction of that. In the
    // last case a good database comes before the entry "../x", and the archive is still refused as
    // a whole.
    const Case cases[] = {
        {"other files beside the database",
         {{"marlune.conf", "x"}, {"EN.rar", db}, {"prefs.db", "x"}},
         nullptr},
        {"a zip bomb", {{"EN.rar", std::string(2u << 20, '\0')}}, "times its packed size"},
        {"a folder under the database's name", {{"EN.rar/", ""}}, "holds no file 'EN.rar'"},
        {"no database inside", {{"EN.rar", "not a database"}}, "file is not a database"},
        {"an unsafe entry", {{"EN.rar", db}, {"../x", "x"}}, "refused entry '../x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto zip = dataDir / "in/EN.zip";
        fs::create_directories(zip.parent_path());
        makeZip(zip.string(), c.entries);
        auto run = tool({"decode", zip.string()});
        if (!c.refused) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, SAMPLE);
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find(c.refused), std::string::npos) << run.err;
        }
        // Checked after refusals as well: removing the folder must not depend on a successful
        // decode.
        EXPECT_TRUE(fs::is_empty(dataDir / "tmp")) << "the temporary folder is removed";
        // Where "../x" would lead from a folder directly under dataDir, such as `in` or `tmp`.
        EXPECT_FALSE(fs::exists(dataDir / "x"));
    }
    // The same fault without an archive around the file: it is given to decode directly and fails
    // by its content.
    writeFile(dataDir / "in/EN.rar", "not a database either");
    EXPECT_EQ(tool({"decode", (dataDir / "in/EN.rar").string()}).status, 1);
}
} // namespace

namespace {
// Sources of `rows` questions with ids from 1, each text telling its row.
std::string bank(int rows, const std::string& pad = "") {
    std::string text = HEADER;
    for (int i = 1; i <= rows; ++i) {
        std::string n = std::to_string(i);
        // Padding of another length on every row moves the rows across the reader's pieces.
        std::string spaces = pad.empty() ? "" : pad.substr(0, pad.size() - size_t(i * 37 % 1000));
        // Row 7, for example, takes the theme at index 7 % 6 = 1, difficulty 7 % 5 + 1 = 3 and
        // solution "7". The wrong answers "not 7", "7 and one" and "7 twice" all differ from the
        // solution, so every row passes the parser.
        text += n + "\t" + QuestionSource::themeNames()[size_t(i % 6)] + "\t" +
                std::to_string(i % 5 + 1) + "\t" + spaces + "Which number is row " + n + "?\t" + n +
                "\tnot " + n + "\t" + n + " and one\t" + n + " twice\n";
    }
    return text;
}

TEST_F(QuestionToolTest, ASourceLargerThanCheckReadsStillBuildsRowByRow) {
    // Rows padded with white space the reader trims: more than check takes at once.
    const std::string padded = bank(5500, std::string(3800, ' '));
    // Rows get between 2801 and 3800 spaces, about 3300 on average, so 5500 of them come to some
    // 18 million bytes. Each line still stays under the limit of 4096 bytes. Should the file limit
    // be raised above this size, the check fails here instead of letting the test pass without
    // testing anything.
    ASSERT_GT(padded.size(), QuestionSource::MAX_FILE_BYTES);
    auto src = source("en.tsv", padded);
    auto out = dataDir / "out";
    auto built = tool({"build", src.string(), "--out", out.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(built.out.find("EN.zip: 5500 questions"), std::string::npos) << built.out;
    auto decoded = tool({"decode", (out / "EN.zip").string()});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    // The bank without padding: the spaces are gone, while the rows and their order are unchanged.
    EXPECT_EQ(decoded.out, bank(5500));
}

// The file size limit stands for a full disk: writes past it fail (EFBIG) instead of
// stopping the process.
struct FileSizeLimit {
    // The limit and the signal's handler as they were, for the destructor to put back.
    rlimit before{};
    void (*handler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        // By default this signal ends the process. It is ignored before the limit is lowered, so a
        // write past the limit returns an error that the tool can report.
        handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limited = before;
        // Only the soft limit goes down. A process without privileges cannot raise a hard limit
        // again, so lowering that one too would leave the destructor unable to restore it.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // In the reverse order of the constructor: the limit is lifted while the signal is still
    // ignored, so the default action never meets the lowered limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }
};

TEST_F(QuestionToolTest, ABuildThatCannotBeWrittenLeavesThePackageAsItWas) {
    auto out = dataDir / "out";
    // `message` is a regular expression, since the row at which the space runs out is not fixed.
    struct Case {
        const char* what;
        int rows;
        const char* message;
    };
    const Case cases[] = {
        // A small database is written as a whole at the end.
        {"the disk fills as the database is completed", 3, "en\\.tsv: .*error"},
        // One larger than SQLite's page cache (2 MB) goes to the disk while its rows come:
        // the row that did not fit is named.
        {"the disk fills while the rows are stored", 30000,
         "en\\.tsv:[0-9]+: Cannot store question [0-9]+: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto src = source("en.tsv", bank(c.rows));
        // A build without the limit first, to have a good package that the failing one could
        // damage.
        ASSERT_EQ(tool({"build", src.string(), "--out", out.string()}).status, 0);
        const std::string before = readAll(out / "EN.zip");
        Run run;
        {
            // 8192 bytes for any one file, until the end of this block. The limit must be gone by
            // then, because the next case starts with a build that has to succeed.
            FileSizeLimit full(8192);
            run = tool({"build", src.string(), "--out", out.string()});
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(std::regex_search(run.err, std::regex(c.message))) << run.err;
        // An archive that was cut short, emptied or removed would differ from the bytes read
        // before.
        EXPECT_EQ(readAll(out / "EN.zip"), before) << "the last good package stays";
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(out))
            left.push_back(e.path().filename().string());
        // The comparison is with the whole folder, so a leftover under any name is found, whether
        // a database or a half-written archive.
        EXPECT_EQ(left, std::vector<std::string>{"EN.zip"}) << "no partial files";
    }
}
} // namespace
