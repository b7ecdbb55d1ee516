/*
 * Runs the commands build, check and decode over the named sources or archives. run() sorts the
 * arguments into Options, checks them and loads the configuration before it hands over to one
 * command. build() and check() first let sourceFiles() expand folders; decode() takes its inputs
 * as they are. The commands go on with the next input after a fault and remember it in `ok`, which
 * becomes status 0 or 1. Decoded rows go to `out` and faults to `err`, so the rows can be
 * redirected on their own.
 */
#include "QuestionTool.h"
#include "QuestionComparison.h"
#include "QuestionDbBuilder.h"
#include "QuestionDbReader.h"
#include "QuestionSource.h"
#include "framework/config/GameConfig.h"
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {
struct Options {
    std::string command;
    std::vector<std::string> inputs;
    std::string outDir;
    std::string config;
    std::string against; // the English source the others are compared with
};

const std::string ENGLISH = "en.tsv";

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files, not the spelling: "en.tsv" and "./en.tsv" are one. When the comparison
    // fails, as for a file that does not exist, the answer is false.
    return fs::equivalent(a, b, ec) && !ec;
}

// The English source `file` is held against: the one named by --against, else an en.tsv
// among the files, else an en.tsv beside it; "" for English itself or when there is none.
std::string englishFor(const std::string& file, const std::vector<std::string>& files,
                       const Options& o) {
    std::string english = o.against;
    // The loop does not stop at a match, so of several files named en.tsv the last one counts.
    if (english.empty())
        for (const auto& f : files)
            if (fs::path(f).filename() == ENGLISH) english = f;
    if (english.empty()) {
        std::error_code ec;
        fs::path beside = fs::path(file).parent_path() / ENGLISH;
        if (fs::is_regular_file(beside, ec)) english = beside.string();
    }
    // English is not held against itself, even when --against names it by another path.
    if (english.empty() || sameFile(english, file)) return "";
    return english;
}

// The .tsv files named, folders standing for all the .tsv files inside, sorted.
std::vector<std::string> sourceFiles(const std::vector<std::string>& inputs, std::ostream& err,
                                     bool& ok) {
    std::vector<std::string> files;
    for (const auto& in : inputs) {
        std::error_code ec;
        if (fs::is_directory(in, ec)) {
            std::vector<std::string> found;
            for (const auto& e : fs::directory_iterator(in, ec))
                if (e.path().extension() == ".tsv") found.push_back(e.path().string());
            // A folder lists its entries in no fixed order; sorting makes the output repeatable.
            // The folders themselves stay in the order of the arguments.
            std::sort(found.begin(), found.end());
            if (found.empty()) {
                err << in << ": no .tsv files in this folder\n";
                ok = false;
            }
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(in);
        }
    }
    return files;
}

// Counts good rows only, since faulty ones are not in `rows`. The columns are 15, five times 5,
// and 7 wide, 47 characters a line.
void printCounts(const std::string& file, const std::vector<QuestionRow>& rows, std::ostream& out) {
    std::map<std::pair<int, int>, int> counts;
    for (const auto& r : rows)
        ++counts[{r.tema, r.difficulty}];
    out << file << ": " << rows.size() << " questions\n";
    out << std::left << std::setw(15) << "theme";
    for (int d = 1; d <= 5; ++d)
        out << std::right << std::setw(5) << ("d" + std::to_string(d));
    out << std::setw(7) << "total"
        << "\n";
    const auto& names = QuestionSource::themeNames();
    for (int t = 1; t <= int(names.size()); ++t) {
        int total = 0;
        out << std::left << std::setw(15) << names[size_t(t - 1)] << std::right;
        for (int d = 1; d <= 5; ++d) {
            // operator[] adds a zero for a pair no row has, so the table shows every theme and
            // difficulty.
            int n = counts[{t, d}];
            total += n;
            out << std::setw(5) << n;
        }
        out << std::setw(7) << total << "\n";
    }
}

// Each solution is held against its first use, so a third row names the first line, not the
// second. Texts must match byte for byte. The map points into `rows`, which must not change
// meanwhile. Repeats are for information and do not touch the exit status.
void printRepeats(const std::string& file, const std::vector<QuestionRow>& rows,
                  std::ostream& out) {
    std::map<std::string, const QuestionRow*> first;
    int repeats = 0;
    for (const auto& r : rows) {
        auto [it, fresh] = first.emplace(r.solution, &r);
        if (fresh) continue;
        ++repeats;
        out << file << ":" << r.line << ": id " << r.id << " repeats the solution '" << r.solution
            << "' of line " << it->second->line << " (id " << it->second->id << ")\n";
    }
    if (repeats == 0) out << file << ": no repeated solutions\n";
}

int check(const Options& o, std::ostream& out, std::ostream& err) {
    bool ok = true;
    // A file without a good row gets no entry, and so takes no part in the comparison at the end.
    std::map<std::string, std::set<int32_t>> idsByFile;
    // Each English source is read once for comparing, however many languages are held against it.
    std::map<std::string, QuestionSource::Result> englishSources;
    bool compared = false;
    auto files = sourceFiles(o.inputs, err, ok);
    for (const auto& file : files) {
        auto result = QuestionSource::read(file);
        for (const auto& e : result.errors)
            err << e << "\n";
        ok = ok && result.ok();
        if (QuestionSource::languageCode(file).empty()) {
            err << file << ": the file name must be a two-letter language code, like en.tsv\n";
            ok = false;
        }
        printCounts(file, result.rows, out);
        printRepeats(file, result.rows, out);
        for (const auto& r : result.rows)
            idsByFile[file].insert(r.id);

        std::string english = englishFor(file, files, o);
        if (english.empty()) continue;
        auto cached = englishSources.find(english);
        if (cached == englishSources.end()) {
            cached = englishSources.emplace(english, QuestionSource::read(english)).first;
            // Faults of a file that is checked anyway are reported there.
            if (std::find(files.begin(), files.end(), english) == files.end())
                for (const auto& e : cached->second.errors)
                    err << e << "\n";
            // Faults of the English source fail the check even when it was not among the inputs.
            ok = ok && cached->second.ok();
        }
        if (cached->second.rows.empty()) continue; // nothing to hold it against
        auto comparison = QuestionComparison::compare(cached->second, english, result, file);
        for (const auto& f : comparison.findings)
            err << f << "\n";
        for (const auto& n : comparison.notes)
            out << n << "\n";
        out << file << ": compared with " << english << ": " << comparison.findings.size()
            << " findings, " << comparison.notes.size()
            << " texts the same as in English accepted as names or numbers\n";
        ok = ok && comparison.findings.empty();
        compared = true;
    }
    // One comparison with English is enough to skip the part below, for all files.
    if (compared) return ok ? 0 : 1;
    // With no English to hold them against, the files are held against each other: the
    // same id is the same question in every language.
    for (const auto& [file, ids] : idsByFile)
        for (const auto& [other, otherIds] : idsByFile) {
            if (file == other) continue;
            // Each pair comes up both ways round, so a gap shows whichever file has it: with ids 1
            // and 2 in de.tsv and 1 in fr.tsv, id 2 is reported missing in fr.tsv. These lines go
            // to `out` and leave the status alone.
            for (int32_t id : ids)
                if (!otherIds.count(id))
                    out << file << ": id " << id << " is missing in " << other << "\n";
        }
    return ok ? 0 : 1;
}

int build(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.outDir.empty()) {
        err << "build needs --out FOLDER\n";
        return 2;
    }
    bool ok = true;
    auto files = sourceFiles(o.inputs, err, ok);
    for (const auto& file : files) {
        std::string code = QuestionSource::languageCode(file);
        if (code.empty()) {
            err << file << ": the file name must be a two-letter language code, like en.tsv\n";
            ok = false;
            continue;
        }
        auto built = QuestionDbBuilder::build(file, code, o.outDir);
        for (const auto& e : built.faults)
            err << e << "\n";
        if (!built.failure.empty()) err << built.failure << "\n";
        if (!built.faults.empty())
            err << file << ": not built (" << built.faults.size() << " faults)\n";
        // The archive name decides the status: without one the file counts as not built.
        if (built.zip.empty()) {
            ok = false;
            continue;
        }
        out << built.zip << ": " << built.questions << " questions\n";
    }
    return ok ? 0 : 1;
}

int decode(const Options& o, std::ostream& out, std::ostream& err) {
    bool ok = true;
    for (const auto& path : o.inputs) {
        try {
            // The rows are read before the header line is printed, so an archive that cannot be
            // read leaves nothing in `out`.
            auto rows = QuestionDbReader::read(path);
            const auto& fields = QuestionSource::fields();
            for (size_t i = 0; i < fields.size(); ++i)
                out << (i ? "\t" : "") << fields[i];
            out << "\n";
            // The columns have to follow the order of fields(), which the header line above is
            // made from; then the output has the layout QuestionSource reads.
            for (const auto& r : rows)
                out << r.id << "\t" << r.theme << "\t" << r.difficulty << "\t" << r.question << "\t"
                    << r.solution << "\t" << r.wrong1 << "\t" << r.wrong2 << "\t" << r.wrong3
                    << "\n";
        } catch (const std::exception& e) {
            err << path << ": " << e.what() << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
} // namespace

void QuestionTool::usage(std::ostream& out) {
    out << "usage: marlune-questions [--config FILE] COMMAND ...\n"
           "  build SOURCE... --out FOLDER  each xx.tsv (or every .tsv of a folder) to\n"
           "                                FOLDER/XX.zip holding the database XX.rar\n"
           "  check [--against EN] SOURCE...\n"
           "                                faults (file, line, field), counts per theme and\n"
           "                                difficulty, repeated solutions; each language is\n"
           "                                held against English (EN, else an en.tsv among\n"
           "                                the SOURCEs, else one beside the file): same ids,\n"
           "                                themes and difficulties, every text translated\n"
           "  decode ARCHIVE...             the rows of an XX.zip or XX.rar in plain text\n"
           "The pass phrase and salt are the game's: db_passphrase and db_salt of the\n"
           "configuration FILE, or MARLUNE_DB_PASSPHRASE and MARLUNE_DB_SALT.\n";
}

int QuestionTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option, whatever it looks like, and moves `i` past it;
        // false when the option comes last.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--out" || a == "-o" || a == "--config" || a == "--against") {
            bool folder = a == "--out" || a == "-o";
            if (!value(folder ? o.outDir : a == "--config" ? o.config : o.against)) {
                err << a << " needs a " << (folder ? "folder" : "file") << "\n";
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            // Help ends the run at once, before a missing command or input is noticed.
            usage(out);
            return 0;
        } else if (o.command.empty()) {
            // The first word that is no option is the command and later ones are inputs, so
            // options can stand anywhere: "check --against en.tsv fr.tsv" gives the command check,
            // `against` en.tsv and the one input fr.tsv.
            o.command = a;
        } else {
            o.inputs.push_back(a);
        }
    }
    if (o.command.empty() || o.inputs.empty()) {
        usage(err);
        return 2;
    }
    // Has to come before the command: usage() names this file as a source of the pass phrase and
    // salt.
    if (!o.config.empty() && !GameConfig::load(o.config)) {
        err << o.config << ": cannot be read\n";
        return 2;
    }
    if (!o.against.empty() && o.command != "check") {
        err << "--against belongs to check\n";
        return 2;
    }
    if (o.command == "build") return build(o, out, err);
    if (o.command == "check") return check(o, out, err);
    if (o.command == "decode") return decode(o, out, err);
    err << "unknown command '" << o.command << "'\n";
    usage(err);
    return 2;
}
