/*
 * Turns a database row into the single string that is stored as the current question.
 * shufleQuestion() takes the decoded record from ToString(), splits it, mixes the answers and
 * notes where the solution landed.
 */
#include "preguntes.h"
#include "framework/i18n/TextCase.h"
#include "framework/log/Logs.h"
#include "framework/util/StringUtil.h"
#include <vector>

preguntes::preguntes(int32_t d, std::string p, std::string s, std::string r1, std::string r2,
                     std::string r3)
    : dificultat(d), pregunta(std::move(p)), solucio(std::move(s)), resposta1(std::move(r1)),
      resposta2(std::move(r2)), resposta3(std::move(r3)) {}

std::string preguntes::getDecode(const std::string& txt) {
    return StringUtil::DecryptUsernamePassword(txt);
}

std::string preguntes::ToString() const {
    // The two encrypted texts are trimmed before decoding; the wrong answers go in as they are and
    // are trimmed later.
    return std::to_string(dificultat) + ";" + getDecode(TextCase::trim(pregunta)) + ";" +
           getDecode(TextCase::trim(solucio)) + ";" + resposta1 + ";" + resposta2 + ";" + resposta3;
}

void preguntes::shufleQuestion() {
    std::string record = ToString();
    Logs::info("question : " + record);

    // Readers split at every ';', so a ';' inside a text shifts the later fields; the
    // question tool refuses such texts.
    std::vector<std::string> pieces = StringUtil::split(record, ';');

    std::vector<std::string> answers;
    // Pieces 2 to 5 are the solution and the three wrong answers.
    for (size_t i = 2; i <= 5; ++i)
        answers.push_back(TextCase::trim(pieces[i]));
    std::string solution = TextCase::trim(pieces[2]);
    StringUtil::shuffleList(answers);
    // The solution is found again by its text, both sides trimmed. From "1;Q;a;b;c;d", the order
    // c, a, d, b gives "1;Q;c;a;d;b;1".
    size_t correct = 0;
    while (correct < answers.size() && answers[correct] != solution)
        ++correct;
    Logs::info("Correct : " + pieces[2] + " " + std::to_string(correct));

    shufledQuestion = pieces[0] + ";" + pieces[1] + ";";
    for (const auto& a : answers)
        shufledQuestion += a + ";";
    shufledQuestion += std::to_string(correct);
}
