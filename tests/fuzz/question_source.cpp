// The question tool's source rows: any text parses to rows and messages, and every row
// it keeps is within the content rules.
#include "FuzzInput.h"
#include "tools/questions/QuestionSource.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = QuestionSource::parse(fuzz::text(data, size), "fuzz.tsv");
    for (const auto& row : result.rows)
        if (row.question.size() > QuestionSource::MAX_LINE_BYTES) std::abort();
    return 0;
}
