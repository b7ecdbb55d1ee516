#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "game/themes/ThemeLooks.h"
#include <memory>
#include <string>
#include <vector>

class Text;
class Image;
class AudioSource;
class SceneObject;
class ButtonAnswer;
class Timer;

// The game scene's controller: shows one question, takes the pick or the time-out,
// runs the blinking finish, adds the points and moves to the next level or to the
// results. The helps and the report act on the same question.
class CanvasGame : public Component, public ThemeLooks {
  public:
    bool isGameOver = true;
    int puntuation = 0;
    int nivellMax = 10;
    Ref<Timer> timer;
    Ref<Text> textScore;
    Ref<Text> textQuestion;
    Ref<Text> textNivell;
    Ref<ButtonAnswer> buttonAnswer1, buttonAnswer2, buttonAnswer3, buttonAnswer4;
    int correctAnswer = 0;
    Ref<Image> ImageCircle;
    Ref<Image> imageTema;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> audioCorrect, audioIncorrect;
    bool enterFinish = false;
    bool esCorrecte = false;
    int priceAjuda = 20;
    // Shown instead of the question when the stored question cannot be displayed.
    Ref<SceneObject> panelUnavailable;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void buttonClick(int num);
    void finish();
    Sequence finishGame(int num);
    ButtonAnswer* getButton(int pos) const;

    // Helps and report.
    void buttonClickHelp50();
    void buttonClickNewPregunta();
    void buttonClickReportQuestion();

    // The unavailable-question panel's choices.
    void buttonClickSkipQuestion();
    void buttonClickBack();
    bool isQuestionShown() const { return questionShown_; }

  private:
    void showToast(const std::string& tag);
    // Draws and shows a question of this level; false, with the screen untouched, when
    // none could be drawn.
    bool getNewPregunta();
    void setPoints();
    int getNumRespostesVisibles() const;
    void treureRepostesIncorrectes();
    void showUnavailable();
    void moveOn();
    // Reads the question and its answers when speech is on.
    void readAloud(const std::vector<std::string>& fields);
    // Stores this question's line of the answer review.
    void recordAnswer(int picked, int seconds, int points);
    bool questionShown_ = false;
    // The fields of the question on screen, and whether a help was paid on it.
    std::vector<std::string> shownFields_;
    bool helpUsed_ = false;
};
