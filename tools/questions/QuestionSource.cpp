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
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>

namespace {
std::vector<std::string> splitTabs(const std::string& line) {
    return StringUtil::split(line, '\t');
}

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

std::vector<UChar32> codePoints(const std::string& utf8) {
    std::vector<UChar32> out;
    int32_t i = 0, n = int32_t(utf8.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(utf8.data(), i, n, c);
        out.push_back(c);
    }
    return out;
}

// C0 controls (TAB and line ends cannot reach a field), DEL and the C1 controls: none
// of them shows, and NUL ends the text early for C code.
bool isControl(UChar32 c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string codeName(UChar32 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return buf;
}
} // namespace

const std::vector<std::string>& QuestionSource::fields() {
    static const std::vector<std::string> f = {"id",       "theme",  "difficulty", "question",
                                               "solution", "wrong1", "wrong2",     "wrong3"};
    return f;
}

const std::vector<std::string>& QuestionSource::themeNames() {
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
    Result r;
    auto refuse = [&](const std::string& what) {
        r.errors.push_back(path + ": " + what);
        return r;
    };
    // Non-blocking, so that opening a pipe does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file (a folder, a device or a pipe)");
    auto tooLarge = [&] {
        return refuse("larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                      " MiB: no question source is that large");
    };
    if (uint64_t(st.st_size) > MAX_FILE_BYTES) return tooLarge();
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > MAX_FILE_BYTES) return tooLarge(); // it grew while being read
    }
    return parse(text, path);
}

QuestionSource::Result QuestionSource::parse(const std::string& text, const std::string& name) {
    Result result;
    const auto& names = fields();
    std::map<int32_t, int> idLines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        auto fail = [&](const std::string& field, const std::string& what) {
            result.errors.push_back(name + ":" + std::to_string(number) + ": field " + field +
                                    ": " + what);
        };
        if (number == 1) {
            if (splitTabs(line) != names) {
                std::string expected;
                for (const auto& f : names)
                    expected += (expected.empty() ? "" : "<TAB>") + f;
                fail("header", "expected the header line " + expected);
            }
            continue;
        }
        if (line.size() > MAX_LINE_BYTES) {
            size_t field = size_t(std::count(line.begin(), line.begin() + MAX_LINE_BYTES, '\t'));
            fail(names[std::min(field, names.size() - 1)],
                 "the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");
            continue;
        }
        if (TextCase::trim(line).empty()) continue;

        std::vector<std::string> cells = splitTabs(line);
        if (cells.size() < names.size()) {
            fail(names[cells.size()], "missing (the row has " + std::to_string(cells.size()) +
                                          " fields instead of " + std::to_string(names.size()) +
                                          ")");
            continue;
        }
        if (cells.size() > names.size()) {
            fail(names.back(), std::to_string(cells.size()) + " fields instead of " +
                                   std::to_string(names.size()) + ": a TAB inside a text?");
            continue;
        }
        for (auto& c : cells)
            c = TextCase::trim(c);

        size_t before = result.errors.size();
        QuestionRow row;
        row.line = number;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].empty()) {
                fail(names[i], "empty");
                continue;
            }
            if (!Utf8::isValid(cells[i])) {
                fail(names[i], "not valid UTF-8");
                continue;
            }
            std::vector<UChar32> chars = codePoints(cells[i]);
            auto control = std::find_if(chars.begin(), chars.end(), isControl);
            if (control != chars.end()) {
                fail(names[i], "contains the control character " + codeName(*control) +
                                   " at character " + std::to_string(control - chars.begin() + 1));
                continue;
            }
            if (i >= 3 && cells[i].find(';') != std::string::npos)
                fail(names[i], "contains ';', which separates the fields of a question on screen");
            size_t limit = i == 3 ? MAX_QUESTION_CHARS : MAX_ANSWER_CHARS;
            if (i >= 3 && chars.size() > limit)
                fail(names[i], std::to_string(chars.size()) + " characters, more than " +
                                   std::to_string(limit) + " fit");
        }
        if (!cells[0].empty() && !parseInt(cells[0], INT32_MAX, row.id))
            fail("id", "'" + cells[0] + "' is not a whole number from 1");
        else if (!cells[0].empty() && row.id == 0)
            fail("id", "'" + cells[0] + "' is not a whole number from 1");
        else if (!cells[0].empty()) {
            auto [it, fresh] = idLines.emplace(row.id, number);
            if (!fresh)
                fail("id", "duplicate id " + cells[0] + " (first on line " +
                               std::to_string(it->second) + ")");
        }
        row.theme = cells[1];
        row.tema = themeNumber(cells[1]);
        if (!cells[1].empty() && row.tema == 0) {
            std::string list;
            for (const auto& t : themeNames())
                list += (list.empty() ? "" : ", ") + t;
            fail("theme", "'" + cells[1] + "' is not one of " + list);
        }
        if (!cells[2].empty() && (!parseInt(cells[2], 5, row.difficulty) || row.difficulty < 1))
            fail("difficulty", "'" + cells[2] + "' is not 1 to 5");
        row.question = cells[3];
        row.solution = cells[4];
        row.wrong1 = cells[5];
        row.wrong2 = cells[6];
        row.wrong3 = cells[7];
        for (size_t i = 5; i < 8; ++i)
            if (!cells[i].empty() && cells[i] == cells[4]) fail(names[i], "equal to the solution");
        if (result.errors.size() == before)
            result.rows.push_back(row);
        else if (row.id > 0)
            result.faultyIds.insert(row.id);
    }
    if (number == 0) result.errors.push_back(name + ":1: field header: the file is empty");
    return result;
}
