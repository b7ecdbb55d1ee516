#pragma once
#include "QuestionSource.h"
#include <string>
#include <vector>

// Holds a language's question source against the English one it is translated from:
// the same ids, the same theme and difficulty per id, and every text translated. A text
// identical to English is accepted, as a note, when it looks like a name, a title or a
// number (the same in every language); an identical question is always a finding.
class QuestionComparison {
  public:
    struct Result {
        // "FILE:LINE: field NAME: what is wrong".
        std::vector<std::string> findings;
        // "FILE:LINE: field NAME: note: ..." for each identical text accepted.
        std::vector<std::string> notes;
    };

    static Result compare(const QuestionSource::Result& english, const std::string& englishName,
                          const QuestionSource::Result& other, const std::string& otherName);
    // No letters at all (a year, "3.14"), or a capital or a digit before any other letter
    // ("Marie Curie", "La bohème", "100 °C", "H2O").
    static bool looksLikeNameOrNumber(const std::string& text);
};
