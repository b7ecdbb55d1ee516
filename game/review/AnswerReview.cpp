/*
 * Stores each answer of a game as one tab-separated line in the preferences and reads them back.
 * record encodes an entry under its level's key, load decodes the keys in level order, and clear
 * deletes them. decode accepts only what encode can produce in shape, and rejects the whole line
 * otherwise.
 */
#include "AnswerReview.h"
#include "engine/prefs/PreferencesStore.h"
#include <charconv>

namespace {
constexpr const char* VERSION = "1";

// Tabs separate the fields, so one left inside a text would shift all the fields after it and
// decode would refuse the line.
std::string clean(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// Gives one field more than there are tabs and keeps empty ones, so a line without flags still has
// its eighth field.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        out.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// The whole string must be a number that fits an int: "12" passes, "12a" and an empty string do
// not.
bool number(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}
} // namespace

std::string AnswerReview::key(int level) {
    return "REVIEW_" + std::to_string(level);
}

// Level 3, answered in 12 seconds for 850 points with help, ends in the fields 12, 850 and H.
std::string AnswerReview::encode(const Entry& e) {
    std::string flags = std::string(e.timeOut ? "T" : "") + (e.helpUsed ? "H" : "");
    return std::string(VERSION) + "\t" + std::to_string(e.level) + "\t" + clean(e.question) + "\t" +
           clean(e.pick) + "\t" + clean(e.right) + "\t" + std::to_string(e.seconds) + "\t" +
           std::to_string(e.points) + "\t" + flags;
}

std::optional<AnswerReview::Entry> AnswerReview::decode(const std::string& line) {
    std::vector<std::string> f = fields(line);
    if (f.size() != 8 || f[0] != VERSION) return std::nullopt;
    Entry e;
    if (!number(f[1], e.level) || !number(f[5], e.seconds) || !number(f[6], e.points))
        return std::nullopt;
    if (e.level < 1 || e.level > LEVELS) return std::nullopt;
    e.question = f[2];
    e.pick = f[3];
    e.right = f[4];
    for (char c : f[7]) {
        if (c == 'T')
            e.timeOut = true;
        else if (c == 'H')
            e.helpUsed = true;
        else
            return std::nullopt;
    }
    return e;
}

// Recording a level again replaces its line.
void AnswerReview::record(const Entry& e) {
    if (e.level < 1 || e.level > LEVELS) return;
    Prefs::setString(key(e.level), encode(e));
}

std::vector<AnswerReview::Entry> AnswerReview::load() {
    std::vector<Entry> out;
    for (int level = 1; level <= LEVELS; ++level) {
        if (!Prefs::hasKey(key(level))) continue;
        auto e = decode(Prefs::getString(key(level)));
        // A line stored under another level's key is not this level's answer.
        if (e && e->level == level) out.push_back(*e);
    }
    return out;
}

void AnswerReview::clear() {
    for (int level = 1; level <= LEVELS; ++level)
        Prefs::deleteKey(key(level));
}
