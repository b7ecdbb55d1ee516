/*
 * Checks a translated question source against the English one and gathers readable messages
 * instead of stopping at the first difference. Both sides are indexed by id; one pass over the
 * other language compares each row with its English partner, and a last pass over the English rows
 * reports ids without a counterpart. Identical answers go through looksLikeNameOrNumber, which
 * decides between a note and a finding.
 */
#include "QuestionComparison.h"
#include <map>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

// The first letter or digit decides and nothing after it is looked at: "the 39 steps" gives false
// at its "t", "39 steps" gives true at its "3". A letter of a script without case gives false; an
// empty text gives true.
bool QuestionComparison::looksLikeNameOrNumber(const std::string& text) {
    int32_t i = 0, n = int32_t(text.size());
    while (i < n) {
        UChar32 c;
        // U8_NEXT moves i past a whole character; malformed bytes give a negative c, neither digit
        // nor letter, and are skipped.
        U8_NEXT(text.data(), i, n, c);
        if (u_isdigit(c)) return true;
        if (u_isalpha(c)) return u_isupper(c) || u_istitle(c);
    }
    return true; // signs and punctuation only
}

QuestionComparison::Result QuestionComparison::compare(const QuestionSource::Result& english,
                                                       const std::string& englishName,
                                                       const QuestionSource::Result& other,
                                                       const std::string& otherName) {
    Result result;
    // Points into the caller's rows, so these must not change during the comparison. When an id is
    // repeated, its last row is the one kept.
    std::map<int32_t, const QuestionRow*> byId;
    for (const auto& r : english.rows)
        byId[r.id] = &r;
    std::map<int32_t, const QuestionRow*> seen;
    for (const auto& r : other.rows)
        seen[r.id] = &r;

    const auto& names = QuestionSource::fields();
    for (const auto& row : other.rows) {
        auto at = [&](const std::string& field) {
            return otherName + ":" + std::to_string(row.line) + ": field " + field + ": ";
        };
        auto it = byId.find(row.id);
        if (it == byId.end()) {
            // An id listed as faulty in English is not reported as missing, but the row still has
            // no partner to be compared with.
            if (!english.faultyIds.count(row.id))
                result.findings.push_back(at("id") + "id " + std::to_string(row.id) +
                                          " is not in " + englishName);
            continue;
        }
        const QuestionRow& en = *it->second;
        std::string enLine = englishName + ":" + std::to_string(en.line);
        if (row.theme != en.theme)
            result.findings.push_back(at("theme") + "'" + row.theme + "' where " + enLine +
                                      " has '" + en.theme + "'");
        if (row.difficulty != en.difficulty)
            result.findings.push_back(at("difficulty") + std::to_string(row.difficulty) +
                                      " where " + enLine + " has " + std::to_string(en.difficulty));
        if (row.question == en.question)
            result.findings.push_back(at("question") + "the same as in " + enLine +
                                      ": not translated");
        // The two arrays pair up by position, and names[4 + i] must name the same field: i = 0 is
        // the solution, i = 3 the third wrong answer. A change in the order of fields() has to be
        // followed here.
        const std::string* texts[] = {&row.solution, &row.wrong1, &row.wrong2, &row.wrong3};
        const std::string* enTexts[] = {&en.solution, &en.wrong1, &en.wrong2, &en.wrong3};
        for (size_t i = 0; i < 4; ++i) {
            if (*texts[i] != *enTexts[i]) continue;
            const std::string& field = names[4 + i];
            if (looksLikeNameOrNumber(*texts[i]))
                result.notes.push_back(at(field) + "note: '" + *texts[i] + "' as in " + enLine +
                                       ", accepted as a name or a number");
            else
                result.findings.push_back(at(field) + "'" + *texts[i] + "' is the same as in " +
                                          enLine + ": not translated");
        }
    }
    for (const auto& en : english.rows)
        if (!seen.count(en.id) && !other.faultyIds.count(en.id))
            result.findings.push_back(otherName + ": field id: no row for id " +
                                      std::to_string(en.id) + " of " + englishName + ":" +
                                      std::to_string(en.line));
    return result;
}
