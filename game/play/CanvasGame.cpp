#include "CanvasGame.h"
#include "ButtonAnswer.h"
#include "Timer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/FullBanner.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/scenes/SceneManagerZelvo.h"
#include "framework/sound/ComponentSo.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "framework/util/Util.h"
#include "game/questions/DataBaseAccess.h"
#include "game/questions/QuerysBDD.h"
#include "game/review/AnswerReview.h"
#include "game/state/GamePref.h"
#include <vector>

namespace {
std::vector<std::string> split(const std::string& s) {
    return StringUtil::split(s, ';');
}

bool parseIndex(const std::string& s, int& out) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        if (used != s.size() || v < 0 || v > 3) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

void CanvasGame::onStart() {
    timer = getComponent<Timer>();
    if (auto* t = timer.get()) t->setEnabled(true);
    if (auto* t = textNivell.get())
        t->text = std::to_string(GamePref::getNivell()) + "/" + std::to_string(nivellMax);
    Util::screenOn();
    // A new game: the review of the last one gives way to this one's answers.
    if (GamePref::getNivell() <= 1) AnswerReview::clear();
    puntuation = GamePref::getPoints();
    setPoints();
    isGameOver = true;
    // The countdown starts only for a question on screen; one started before the selection
    // would lift its own pause behind the unavailable panel.
    bool shown = getNewPregunta();
    if (auto* t = timer.get()) {
        if (shown)
            t->startTime();
        else
            t->resetTime();
    }
    if (!shown) showUnavailable();
}

void CanvasGame::onDisable() {
    Util::screenOff();
}

void CanvasGame::onUpdate() {
    Timer* t = timer.get();
    if (t && t->isTimeFinish && !enterFinish && questionShown_) {
        enterFinish = true;
        startSequence(finishGame(-1));
    }
}

bool CanvasGame::getNewPregunta() {
    int theme = GamePref::getGameMode();
    // The stored question is only this level's when the selection drew it just now: after
    // a failure it is the last question of some earlier level or game.
    if (!QuerysBDD::GetQuestion(GamePref::getNivell())) return false;
    std::vector<std::string> f = split(DataBaseAccess::getPreguntaActual());
    int correct = 0;
    if (f.size() < 7 || !parseIndex(f[6], correct)) return false;
    questionShown_ = true;
    shownFields_ = f;
    if (auto* p = panelUnavailable.get()) p->setActive(false);
    if (auto* t = textQuestion.get()) t->text = StringUtil::firtsCapital(f[1]);
    ButtonAnswer* buttons[] = {buttonAnswer1.get(), buttonAnswer2.get(), buttonAnswer3.get(),
                               buttonAnswer4.get()};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]) buttons[i]->setText(f[size_t(2 + i)]);
    correctAnswer = correct;
    if (auto* t = timer.get()) t->setBarColor(getColor(theme));
    if (auto* c = ImageCircle.get()) c->color = getColor(theme);
    if (auto* img = imageTema.get()) img->sprite = getSpriteTema(theme);
    Log::info(std::to_string(GamePref::getNivell()));
    readAloud(f);
    return true;
}

void CanvasGame::readAloud(const std::vector<std::string>& f) {
    // One utterance, the question then the four answers, so the next question (or the
    // new-question help) interrupts all of it.
    std::string txt = StringUtil::firtsCapital(f[1]);
    for (int i = 2; i < 6; ++i) {
        const std::string& a = f[size_t(i)];
        if (a.empty()) continue;
        char last = txt.empty() ? '.' : txt.back();
        txt += (last == '.' || last == '?' || last == '!' || last == ':') ? " " : ". ";
        txt += a;
    }
    TextToSpeechZelvo::instance()->read(txt);
}

void CanvasGame::showUnavailable() {
    questionShown_ = false;
    Log::warning("No question could be drawn for the level " +
                 std::to_string(GamePref::getNivell()));
    if (auto* t = textQuestion.get()) t->text = "";
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) {
            b->setText("");
            b->setColorInteractable();
        }
    // Nothing is asked, so no time runs: the countdown stands still behind the panel.
    if (auto* t = timer.get()) t->pause();
    if (auto* p = panelUnavailable.get()) p->setActive(true);
}

void CanvasGame::buttonClickSkipQuestion() {
    if (!isGameOver) return;
    isGameOver = false;
    moveOn();
}

void CanvasGame::buttonClickBack() {
    SceneManagerZelvo::openSceneStatic(SceneManagerZelvo::MainScene);
}

void CanvasGame::setPoints() {
    if (auto* t = textScore.get()) t->text = std::to_string(puntuation);
}

ButtonAnswer* CanvasGame::getButton(int pos) const {
    switch (pos) {
    case 0:
        return buttonAnswer1.get();
    case 1:
        return buttonAnswer2.get();
    case 2:
        return buttonAnswer3.get();
    default:
        return buttonAnswer4.get();
    }
}

void CanvasGame::buttonClick(int num) {
    if (!questionShown_ || num < 0 || num > 3) return;
    // A removed or locked answer is never an answer, however the click reached it.
    ButtonAnswer* b = getButton(num);
    if (!b || !b->canBePicked()) return;
    startSequence(finishGame(num));
}

void CanvasGame::finish() {
    startSequence(finishGame(-1));
}

Sequence CanvasGame::finishGame(int num) {
    if (!isGameOver) co_return;
    isGameOver = false;
    const int pickedIndex = num;
    bool right = num == correctAnswer;
    Logs::info(std::string("correctAnswer ") + (right ? "True" : "False"));
    esCorrecte = right;
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) b->lock();
    if (num == -1) num = correctAnswer;
    co_await waitSeconds(0.3);
    ButtonAnswer* picked = getButton(num);
    for (int blink = 0; blink < 2; ++blink) {
        if (picked) picked->setValidate();
        co_await waitSeconds(0.3);
        if (picked) picked->setNormalInteractable();
        co_await waitSeconds(0.3);
    }
    if (ComponentSo::isSound()) {
        if (auto* src = audioSource.get()) {
            src->clip = esCorrecte ? audioCorrect : audioIncorrect;
            src->play();
        }
    }
    if (!esCorrecte && picked) picked->setINCorrect();
    ButtonAnswer* rightButton = getButton(correctAnswer);
    if (rightButton) rightButton->setCorrect();
    // Said as well as shown: the verdict, then the right answer.
    if (auto* tts = TextToSpeechZelvo::instance()) {
        std::string said = Idioma::getText(esCorrecte ? "verdict_right" : "verdict_wrong");
        if (rightButton && rightButton->text.get()) said += ". " + rightButton->text->text;
        tts->read(said);
    }
    Timer* t = timer.get();
    if (t) t->pause();
    int points = esCorrecte && t ? 1000 - 20 * t->getSecondsToFinish() : 0;
    puntuation += points;
    GamePref::savePoints(puntuation);
    setPoints();
    recordAnswer(pickedIndex, t ? t->getSecondsToFinish() : 0, points);
    co_await waitSeconds(1.0);
    moveOn();
}

void CanvasGame::recordAnswer(int picked, int seconds, int points) {
    if (shownFields_.size() < 7) return;
    AnswerReview::Entry e;
    e.level = GamePref::getNivell();
    e.question = StringUtil::firtsCapital(shownFields_[1]);
    e.timeOut = picked < 0 || picked > 3;
    if (!e.timeOut) e.pick = shownFields_[size_t(2 + picked)];
    e.right = shownFields_[size_t(2 + correctAnswer)];
    e.seconds = seconds;
    e.points = points;
    e.helpUsed = helpUsed_;
    AnswerReview::record(e);
}

void CanvasGame::moveOn() {
    isGameOver = true;
    if (nivellMax == GamePref::getNivell()) {
        FullBanner::showInterstitial();
        SceneManagerZelvo::openSceneStatic("FinishGameScene");
    } else {
        GamePref::saveNivell(GamePref::getNivell() + 1);
        SceneManagerZelvo::openSceneStatic(SceneManagerZelvo::GameScene);
    }
}

int CanvasGame::getNumRespostesVisibles() const {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i))
            if (auto* btn = b->getComponent<Button>(); btn && btn->interactable()) ++n;
    return n;
}

void CanvasGame::treureRepostesIncorrectes() {
    std::vector<int> candidates;
    for (int i = 0; i < 4; ++i) {
        ButtonAnswer* b = getButton(i);
        auto* btn = b ? b->getComponent<Button>() : nullptr;
        if (i != correctAnswer && btn && btn->interactable()) candidates.push_back(i);
    }
    if (candidates.empty()) return;
    int removed = candidates[Random::between<size_t>(0, candidates.size() - 1)];
    Logs::warn("la resposta correcte " + std::to_string(correctAnswer) + " trec la resposta " +
               std::to_string(removed));
    if (ButtonAnswer* b = getButton(removed)) b->setColorInteractable();
}

void CanvasGame::showToast(const std::string& tag) {
    Util::showToast(this, Idioma::getText(tag), 1.5f);
}

void CanvasGame::buttonClickHelp50() {
    if (!CoinsHelper::haveCoins(priceAjuda)) {
        showToast("no_coins");
        return;
    }
    if (getNumRespostesVisibles() <= 2) {
        showToast("nomes_pots_utilizar_un_cop_aquest_comodi");
        return;
    }
    CoinsHelper::downCoins(priceAjuda);
    helpUsed_ = true;
    treureRepostesIncorrectes();
    treureRepostesIncorrectes();
}

void CanvasGame::buttonClickNewPregunta() {
    if (!CoinsHelper::haveCoins(priceAjuda)) {
        showToast("no_coins");
        return;
    }
    // Replacing the question while its answer is being revealed would score the old
    // answer against the new question: the help waits for an open question.
    if (!isGameOver) return;
    // Once the countdown has run out the time-out is this question's answer, even before
    // the controller's next update has started it.
    Timer* t = timer.get();
    if (questionShown_ && t && t->isTimeFinish) return;
    bool wasShown = questionShown_;
    // Paid only for a question that is shown: a failed selection costs nothing and leaves
    // the screen as it was.
    if (!getNewPregunta()) {
        if (wasShown) Util::showToast(this, Idioma::getText("new_question_failed"), 1.5f);
        return;
    }
    CoinsHelper::downCoins(priceAjuda);
    helpUsed_ = true;
    // Behind the unavailable panel the countdown stood paused: the question that replaces
    // it starts a countdown of its own.
    if (!wasShown && t) t->startTime();
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) b->setNormal();
}

void CanvasGame::buttonClickReportQuestion() {
    auto field1 = [](const std::string& s) {
        auto f = split(s);
        return f.size() > 1 ? f[1] : std::string();
    };
    std::string previous = field1(DataBaseAccess::getPreguntaActual2());
    std::string current = field1(DataBaseAccess::getPreguntaActual());
    Util::SendEmail("2- " + previous + "\r\n\r\n1- " + current + "\r\n");
}
