// Every language with a question bank plays its own questions: a whole game from the main
// scene to the results, each question on screen found in that language's source file.
#include "framework/i18n/Idioma.h"
#include "game/state/GamePref.h"
#include "scenes/SceneFixture.h"
#include <filesystem>
#include <fstream>
#include <set>

namespace {
namespace fs = std::filesystem;

std::vector<std::string> bankLanguages() {
    std::vector<std::string> codes;
    for (const auto& e : fs::directory_iterator(fs::path(MARLUNE_SOURCE_DIR) / "content/questions"))
        if (e.path().extension() == ".tsv") codes.push_back(e.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The question texts of one source file (the fourth field of every row after the header).
std::set<std::string> questionsOf(const std::string& code) {
    std::set<std::string> out;
    std::ifstream in(fs::path(MARLUNE_SOURCE_DIR) / "content/questions" / (code + ".tsv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        size_t a = 0;
        for (int field = 0; field < 3 && a != std::string::npos; ++field)
            a = line.find('\t', a) + 1;
        out.insert(line.substr(a, line.find('\t', a) - a));
    }
    return out;
}

class LanguageBankTest : public SceneFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(LanguageBankTest, AWholeGamePlaysTheLanguagesOwnQuestions) {
    const std::string code = GetParam();
    const std::set<std::string> own = questionsOf(code);
    ASSERT_EQ(own.size(), 1200u) << code << ".tsv";
    Idioma::saveIdioma(code);
    startGame("ButtonThemeall");
    for (int level = 1; level <= 10; ++level) {
        ASSERT_EQ(rt().sceneName(), "GameScene") << "level " << level;
        ASSERT_EQ(GamePref::getNivell(), level);
        const std::string shown = text("Canvas/QuestionCard/TextQuestion");
        EXPECT_TRUE(own.count(shown)) << code << " level " << level << " shows '" << shown
                                      << "', which is not in " << code << ".tsv";
        tap("Canvas/buttonAnswer" + std::to_string(correctIndex() + 1));
        seconds(2.6);
    }
    ASSERT_EQ(rt().sceneName(), "FinishGameScene");
    EXPECT_GT(GamePref::getPoints(), 0);
}

INSTANTIATE_TEST_SUITE_P(Banks, LanguageBankTest, ::testing::ValuesIn(bankLanguages()),
                         [](const auto& info) { return info.param; });
} // namespace
