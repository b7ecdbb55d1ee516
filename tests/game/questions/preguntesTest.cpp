/*
 * Checks how a record turns its encrypted question and solution and its plain wrong answers into
 * text. shufleQuestion stores a seven-field string with the answers in random order, while
 * ToString returns six fields in fixed order. Decoding happens in these calls and not in the
 * constructor, so bad text raises there.
 */
#include "game/questions/preguntes.h"
#include "framework/crypto/CryptoError.h"
#include "game/questions/QuestionBankFixture.h"
#include <set>

namespace {
class preguntesTest : public QuestionBankFixture {};

TEST_F(preguntesTest, CurrentQuestionStringHasSevenFieldsAndPointsAtTheSolution) {
    preguntes q(3, encrypt("  Which river flows through Budapest? "), encrypt(" Danube "), " Rhine",
                "Vistula  ", "Elbe");
    std::set<std::string> orders;
    // With four equally likely places, 200 shuffles miss one of them with a chance of about 4 *
    // 0.75^200, which is practically zero.
    for (int i = 0; i < 200; ++i) {
        q.shufleQuestion();
        auto f = fields(q.shufledQuestion);
        ASSERT_EQ(f.size(), 7u) << q.shufledQuestion;
        EXPECT_EQ(f[0], "3");
        EXPECT_EQ(f[1], "  Which river flows through Budapest? ")
            << "the question keeps its spaces";
        // A multiset ignores the order but still counts duplicates. The expected answers have no
        // outer spaces, so both the wrong answers and the decoded solution must have been trimmed.
        std::multiset<std::string> answers(f.begin() + 2, f.begin() + 6);
        EXPECT_EQ(answers, (std::multiset<std::string>{"Danube", "Rhine", "Vistula", "Elbe"}));
        int correct = std::stoi(f[6]);
        ASSERT_GE(correct, 0);
        ASSERT_LE(correct, 3);
        EXPECT_EQ(f[2 + size_t(correct)], "Danube");
        orders.insert(f[6]);
    }
    EXPECT_EQ(orders.size(), 4u) << "the solution lands in every position";
}

TEST_F(preguntesTest, AWrongAnswerEqualToTheSolutionTakesTheFirstPlace) {
    preguntes q(1, encrypt("Q"), encrypt("Same"), "Same", "Other", "Third");
    for (int i = 0; i < 50; ++i) {
        q.shufleQuestion();
        auto f = fields(q.shufledQuestion);
        int correct = std::stoi(f[6]);
        // The index names the first answer whose text equals the solution: for Other, Same, Third,
        // Same it is 1, never 3.
        for (int k = 0; k < correct; ++k)
            EXPECT_NE(f[2 + size_t(k)], "Same");
        EXPECT_EQ(f[2 + size_t(correct)], "Same");
    }
}

TEST_F(preguntesTest, ToStringDecodesAndKeepsTheWrongAnswersAsStored) {
    preguntes q(2, encrypt("What is the capital of Japan?"), encrypt("Tokyo"), " Kyoto ", "Osaka",
                "Seoul");
    EXPECT_EQ(q.ToString(), "2;What is the capital of Japan?;Tokyo; Kyoto ;Osaka;Seoul");
    // Empty question and solution texts stay empty instead of raising as undecodable.
    preguntes empty(4, "", "", "a", "b", "");
    EXPECT_EQ(empty.ToString(), "4;;;a;b;");
}

TEST_F(preguntesTest, LogsTheRecordAndTheCorrectIndex) {
    LogCapture log;
    preguntes q(1, encrypt("Q?"), encrypt("Yes"), "No", "Maybe", "Never");
    q.shufleQuestion();
    EXPECT_TRUE(log.contains(Log::Level::Info, "question : 1;Q?;Yes;No;Maybe;Never"));
    EXPECT_TRUE(log.contains(Log::Level::Info, "Correct : Yes " + fields(q.shufledQuestion)[6]));
}

TEST_F(preguntesTest, UndecodableTextRaises) {
    preguntes q(1, "%%%", encrypt("Yes"), "No", "Maybe", "Never");
    EXPECT_THROW(q.shufleQuestion(), CryptoError);
    // The failure comes before anything is stored, so no half-built question is left behind.
    EXPECT_TRUE(q.shufledQuestion.empty());
}

TEST_F(preguntesTest, EmptyRecordHasEmptyStrings) {
    preguntes q;
    EXPECT_EQ(q.dificultat, 0);
    EXPECT_TRUE(q.pregunta.empty());
    EXPECT_EQ(q.ToString(), "0;;;;;");
}
} // namespace
