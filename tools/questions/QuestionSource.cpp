/*
 * Checks TAB-separated question text line by line and turns good lines into rows and faults into
 * messages. A LineChecker does the checking and counts the lines itself, so it needs them in order
 * from the header on, then finish(). Two loops feed it: readLines() cuts lines out of file pieces
 * of 64 KiB for read() and stream(), and parse() cuts them out of a text in memory. A good row
 * goes to a callback, which stream() takes from its caller and the other two use to fill
 * Result::rows.
 */
#include "QuestionSource.h"
#include "engine/text/Utf8.h"
#include "framework/i18n/TextCase.h"
#include "framework/util/StringUtil.h"
#include "game/questions/QuerysBDD.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>
#include <unordered_map>

namespace {
std::vector<std::string> splitTabs(const std::string& line) {
    return StringUtil::split(line, '\t');
}

// Takes digits alone, no sign or space. Ten characters at most keep the sum, up to 9999999999,
// well inside int64_t, so the range check can come after the loop and before the narrowing. `out`
// is left as it was when the text is refused.
bool parseInt(const std::string& text, int64_t max, int32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    out = int32_t(v);
    return true;
}

// How many characters (code points) valid UTF-8 has, and the first control among them.
struct Scan {
    size_t chars = 0;
    size_t controlAt = 0; // 1-based; 0 when there is none
    UChar32 control = 0;
};

// C0 controls (TAB and line ends cannot reach a field), DEL and the C1 controls: none
// of them shows, and NUL ends the text early for C code.
bool isControl(UChar32 c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

Scan scan(const std::string& utf8) {
    Scan out;
    int32_t i = 0, n = int32_t(utf8.size());
    while (i < n) {
        UChar32 c;
        // U8_NEXT moves `i` past the whole character. For malformed bytes it gives a negative
        // value, which isControl() would take for a control, so the text has to pass
        // Utf8::isValid() first.
        U8_NEXT(utf8.data(), i, n, c);
        ++out.chars;
        if (out.controlAt == 0 && isControl(c)) {
            out.controlAt = out.chars;
            out.control = c;
        }
    }
    return out;
}

// Whether trim() would find white space at either end to take away: most cells have none.
bool mayNeedTrim(const std::string& s) {
    auto space = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    if (s.empty()) return false;
    unsigned char first = s.front(), last = s.back();
    // A no-break space is the bytes C2 A0, so those two are looked for at the ends. They also
    // occur in other characters, as in a final "à" (C3 A0); that costs no more than a call of
    // trim().
    return space(first) || first == 0xC2 || space(last) || last == 0xA0;
}

// Splits `line` at each TAB into `cells`, reusing their storage from line to line.
void splitTabsInto(const std::string& line, std::vector<std::string>& cells) {
    size_t count = 0, start = 0;
    while (true) {
        size_t end = line.find('\t', start);
        size_t stop = end == std::string::npos ? line.size() : end;
        if (cells.size() <= count) cells.emplace_back();
        // An empty cell is kept as one: "a<TAB><TAB>b" gives "a", "" and "b", and an empty line
        // gives one empty cell. The count is therefore the number of TABs plus one.
        cells[count++].assign(line, start, stop - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Drops cells left from a longer earlier line, which would otherwise count as fields of this
    // one.
    cells.resize(count);
}

std::string codeName(UChar32 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return buf;
}

using RowSink = std::function<void(const QuestionRow&)>;

// The checks of a source, one line after the other, whether the text is in memory or
// read from a file in pieces.
class LineChecker {
  public:
    LineChecker(const std::string& name, QuestionSource::Result& result, const RowSink& onRow)
        : name_(name), result_(result), onRow_(onRow) {}

    // `line` without its line feed; it is changed (carriage return, byte order mark).
    void line(std::string& line);
    void finish() {
        if (number_ == 0) result_.errors.push_back(name_ + ":1: field header: the file is empty");
    }

  private:
    const std::string& name_;
    QuestionSource::Result& result_;
    RowSink onRow_;
    int number_ = 0;
    // The line each id was first seen on, entered even when that row is then left out for another
    // fault.
    std::unordered_map<int32_t, int> idLines_;
    std::vector<std::string> cells_;
    // One row serves for all lines, so a callback that wants to keep it must copy it.
    QuestionRow row_;
};

void LineChecker::line(std::string& line) {
    const auto& names = QuestionSource::fields();
    ++number_;
    const int number = number_;
    // Comes before the length check, so a carriage return does not count towards MAX_LINE_BYTES.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    auto fail = [&](const std::string& field, const std::string& what) {
        result_.errors.push_back(name_ + ":" + std::to_string(number) + ": field " + field + ": " +
                                 what);
    };
    if (number == 1) {
        if (splitTabs(line) != names) {
            std::string expected;
            for (const auto& f : names)
                expected += (expected.empty() ? "" : "<TAB>") + f;
            fail("header", "expected the header line " + expected);
        }
        return;
    }
    if (line.size() > QuestionSource::MAX_LINE_BYTES) {
        // The TABs within the limit give the index of the field that crosses it: three TABs lead
        // to names[3], "question". Surplus TABs are held to the last name.
        size_t field =
            size_t(std::count(line.begin(), line.begin() + QuestionSource::MAX_LINE_BYTES, '\t'));
        fail(names[std::min(field, names.size() - 1)],
             "the line is longer than " + std::to_string(QuestionSource::MAX_LINE_BYTES) +
                 " bytes");
        return;
    }
    if (line.empty() || (mayNeedTrim(line) && TextCase::trim(line).empty())) return;

    std::vector<std::string>& cells = cells_;
    splitTabsInto(line, cells);
    if (cells.size() < names.size()) {
        // The number of cells is also the index of the first absent field: five cells name
        // "wrong1".
        fail(names[cells.size()], "missing (the row has " + std::to_string(cells.size()) +
                                      " fields instead of " + std::to_string(names.size()) + ")");
        return;
    }
    if (cells.size() > names.size()) {
        fail(names.back(), std::to_string(cells.size()) + " fields instead of " +
                               std::to_string(names.size()) + ": a TAB inside a text?");
        return;
    }
    for (auto& c : cells)
        if (mayNeedTrim(c)) c = TextCase::trim(c);

    size_t before = result_.errors.size();
    QuestionRow& row = row_;
    row.line = number;
    // The row still holds values of the line before, and parseInt() writes nothing on failure, so
    // they are cleared first.
    row.id = 0;
    row.tema = 0;
    row.difficulty = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty()) {
            fail(names[i], "empty");
            continue;
        }
        if (!Utf8::isValid(cells[i])) {
            fail(names[i], "not valid UTF-8");
            continue;
        }
        Scan chars = scan(cells[i]);
        if (chars.controlAt != 0) {
            fail(names[i], "contains the control character " + codeName(chars.control) +
                               " at character " + std::to_string(chars.controlAt));
            continue;
        }
        // Fields from index 3 on are the question and its answers. A text can be reported both for
        // a ';' and for its length, while the faults above end the checks of the cell.
        if (i >= 3 && cells[i].find(';') != std::string::npos)
            fail(names[i], "contains ';', which separates the fields of a question on screen");
        size_t limit =
            i == 3 ? QuestionSource::MAX_QUESTION_CHARS : QuestionSource::MAX_ANSWER_CHARS;
        if (i >= 3 && chars.chars > limit)
            fail(names[i], std::to_string(chars.chars) + " characters, more than " +
                               std::to_string(limit) + " fit");
    }
    // Empty cells were reported in the loop above and are passed over here. "0" parses, so it
    // needs the second test.
    if (!cells[0].empty() && !parseInt(cells[0], INT32_MAX, row.id))
        fail("id", "'" + cells[0] + "' is not a whole number from 1");
    else if (!cells[0].empty() && row.id == 0)
        fail("id", "'" + cells[0] + "' is not a whole number from 1");
    else if (!cells[0].empty()) {
        auto [it, fresh] = idLines_.emplace(row.id, number);
        if (!fresh)
            fail("id", "duplicate id " + cells[0] + " (first on line " +
                           std::to_string(it->second) + ")");
    }
    row.tema = QuestionSource::themeNumber(cells[1]);
    if (!cells[1].empty() && row.tema == 0) {
        std::string list;
        for (const auto& t : QuestionSource::themeNames())
            list += (list.empty() ? "" : ", ") + t;
        fail("theme", "'" + cells[1] + "' is not one of " + list);
    }
    if (!cells[2].empty() && (!parseInt(cells[2], 5, row.difficulty) || row.difficulty < 1))
        fail("difficulty", "'" + cells[2] + "' is not 1 to 5");
    for (size_t i = 5; i < 8; ++i)
        if (!cells[i].empty() && cells[i] == cells[4]) fail(names[i], "equal to the solution");
    if (result_.errors.size() != before) {
        // A repeated id lands here too, so an id can be in faultyIds while its first row was
        // accepted.
        if (row.id > 0) result_.faultyIds.insert(row.id);
        return;
    }
    // Swapped rather than copied: the cells take the row's old storage for the next line.
    row.theme.swap(cells[1]);
    row.question.swap(cells[3]);
    row.solution.swap(cells[4]);
    row.wrong1.swap(cells[5]);
    row.wrong2.swap(cells[6]);
    row.wrong3.swap(cells[7]);
    onRow_(row);
}

// Reads a regular file of at most `maxBytes` a piece at a time, line by line, into `r`.
// Only the start of an overlong line is kept: enough to name the field where it goes past
// the limit. A file that cannot be read leaves `r` with that one error and no rows.
void readLines(const std::string& path, uint64_t maxBytes, const RowSink& onRow,
               QuestionSource::Result& r) {
    // Throws away the rows and faults gathered so far. Rows already passed to stream()'s callback
    // cannot be taken back, so its caller has to look at the errors at the end.
    auto refuse = [&](const std::string& what) {
        r = QuestionSource::Result{};
        r.errors.push_back(path + ": " + what);
    };
    // Non-blocking, so that opening a pipe does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read.
    if (::fstat(fd, &st) != 0)
        return refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file (a folder, a device or a pipe)");
    auto tooLarge = [&] {
        return refuse("larger than " + std::to_string(maxBytes >> 20) +
                      " MiB: no question source is that large");
    };
    if (uint64_t(st.st_size) > maxBytes) return tooLarge();

    // A carriage return and one byte more tell an overlong line from one at the limit.
    constexpr size_t KEPT = QuestionSource::MAX_LINE_BYTES + 2;
    // With 4098 bytes kept, a line of 4096 and its carriage return comes down to 4096 and passes;
    // a longer one cut at 4098 still has at least 4097 after a carriage return is taken off, and
    // is refused.
    LineChecker checker(path, r, onRow);
    std::string line;
    line.reserve(KEPT);
    bool partial = false; // bytes of a line whose end has not come yet
    uint64_t total = 0;
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        total += uint64_t(n);
        if (total > maxBytes) return tooLarge(); // it grew while being read
        const char* at = buffer;
        const char* end = buffer + n;
        while (at < end) {
            auto feed = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            const char* stop = feed ? feed : end;
            // Adds only what still fits: with 4000 bytes held, 98 more. The rest of an overlong
            // line is read and dropped.
            line.append(at, std::min(size_t(stop - at), KEPT - std::min(line.size(), KEPT)));
            partial = partial || stop > at;
            if (!feed) break;
            checker.line(line);
            line.clear();
            partial = false;
            at = feed + 1;
        }
    }
    // A last line may lack its line feed; a text that ends in one gets no extra empty line.
    if (partial) checker.line(line);
    checker.finish();
}
} // namespace

const std::vector<std::string>& QuestionSource::fields() {
    static const std::vector<std::string> f = {"id",       "theme",  "difficulty", "question",
                                               "solution", "wrong1", "wrong2",     "wrong3"};
    return f;
}

const std::vector<std::string>& QuestionSource::themeNames() {
    // Position plus one is the theme number, so reordering would renumber the themes.
    static const std::vector<std::string> t = {"science",       "arts",      "history",
                                               "entertainment", "geography", "sports"};
    return t;
}

int32_t QuestionSource::themeNumber(const std::string& name) {
    const auto& names = themeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int32_t(i + 1);
    return 0;
}

int32_t QuestionSource::tableTheme(int32_t tema) {
    return QuerysBDD::getTemaBDD(tema);
}

std::string QuestionSource::languageCode(const std::string& path) {
    std::filesystem::path p(path);
    std::string stem = p.stem().string();
    if (p.extension() != ".tsv" || stem.size() != 2) return "";
    std::string code;
    for (char c : stem) {
        if (c < 'a' || c > 'z') return "";
        code += char(c - 'a' + 'A');
    }
    return code;
}

QuestionSource::Result QuestionSource::read(const std::string& path) {
    Result result;
    // The callback fills the same Result that readLines() may reset, so a read that fails halfway
    // returns no rows.
    readLines(
        path, MAX_FILE_BYTES, [&](const QuestionRow& row) { result.rows.push_back(row); }, result);
    return result;
}

QuestionSource::Result QuestionSource::stream(const std::string& path, const RowSink& onRow) {
    Result result;
    readLines(path, UINT64_MAX, onRow, result);
    return result;
}

QuestionSource::Result QuestionSource::parse(const std::string& text, const std::string& name) {
    Result result;
    LineChecker checker(name, result, [&](const QuestionRow& row) { result.rows.push_back(row); });
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t feed = text.find('\n', at);
        size_t stop = feed == std::string::npos ? text.size() : feed;
        line.assign(text, at, stop - at);
        checker.line(line);
        // Without a line feed this goes one past the end, which stops the loop.
        at = stop + 1;
    }
    checker.finish();
    return result;
}
