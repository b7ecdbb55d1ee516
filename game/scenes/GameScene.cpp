/*
 * Builds the question screen as a tree of widgets and wires them to a few components on the
 * canvas. CanvasGame and Timer are added first, and widgets made after them are stored in their
 * fields, which is how those components reach the labels, the answers and the time bar. Input goes
 * the other way: the button listeners hold a Ref to CanvasGame and call its click methods, so the
 * rules of the game stay out of this code. A panel that starts hidden offers skip and leave in the
 * answers' area.
 */
#include "GameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/i18n/TextScript.h"
#include "framework/scenes/BackButton.h"
#include "framework/ui/Style.h"
#include "framework/ui/ToastPlace.h"
#include "framework/ui/UiKit.h"
#include "game/play/AnswerKeys.h"
#include "game/play/ButtonAnswer.h"
#include "game/play/CanvasGame.h"
#include "game/play/Timer.h"

namespace {
// The countdown of a question in this scene; the component's own 200 seconds would let
// a slow right answer score below zero.
constexpr int QUESTION_SECONDS = 30;

// Returns the button so that the caller can attach the listener. An empty price leaves out the
// coin and the number and centres the icon: (148 - 36) / 2 = 56. With a price the upper row runs
// icon 22 to 58, coin 72 to 96, price 100 to 140.
Button* helpButton(SceneObject* parent, const std::string& name, float x, const std::string& icon,
                   const std::string& price, const std::string& tag) {
    Button* b = UiKit::button(parent, name, {x, 0, 148, 72}, Style::CARD, 36);
    SceneObject* o = b->sceneObject();
    // The button comes with a "Text" child of its own, which would be a second label beside the
    // caption below.
    o->findChild("Text")->setActive(false);
    // The caption comes first so the terminal names the button by it.
    UiKit::label(o, "Caption", {8, 42, 132, 28}, tag, Style::FONT_SMALL, Style::LABEL_DARK);
    UiKit::image(o, "Icon", {price.empty() ? 56.f : 22.f, 6, 36, 36}, icon,
                 Style::BACKGROUND_BOTTOM);
    if (!price.empty()) {
        UiKit::image(o, "Coin", {72, 12, 24, 24}, "coin");
        UiKit::text(o, "Price", {100, 6, 40, 36}, price, Style::FONT_LABEL, Style::LABEL_DARK,
                    Text::Align::Left, true);
    }
    return b;
}
} // namespace

void buildGameScene(Runtime& rt) {
    SceneObject* canvas = UiKit::screen(rt, "Canvas");
    // These raw pointers serve only while the scene is built; the listeners below keep a Ref
    // instead, since a click may come when the component is gone.
    auto* game = canvas->addComponent<CanvasGame>();
    auto* timer = canvas->addComponent<Timer>();
    timer->timeSeconds = QUESTION_SECONDS;
    canvas->addComponent<AnswerKeys>();
    auto* audio = canvas->addComponent<AudioSource>();
    game->audioSource = audio;
    game->audioCorrect = Audio::clip("correct");
    game->audioIncorrect = Audio::clip("wrong");
    game->setThemeLooks();
    // Toasts sit over the countdown and the score: the answers and helps fill the rest.
    canvas->addComponent<ToastPlace>()->y = 112;

    // Top bar: back, level, coins.
    SceneObject* top = UiKit::node(canvas, "TopBar", {0, 0, 540, 96});
    Button* backButton = UiKit::iconButton(top, "ButtonBack", {24, 20, 64, 64}, "back");
    auto* back = canvas->addComponent<BackButton>();
    back->ButtonBack = backButton;
    UiKit::label(top, "LabelLevel", {170, 16, 200, 28}, "level", Style::FONT_SMALL,
                 Style::LABEL_MUTED);
    game->textNivell = UiKit::text(top, "TextNivell", {170, 42, 200, 40}, "1/10", 28,
                                   Style::LABEL_LIGHT, Text::Align::Center, true);
    UiKit::coinCounter(top, "CoinCounter", {382, 24, 134, 56}, Style::GLASS, Style::LABEL_LIGHT,
                       Style::FONT_LABEL);

    // Theme circle with its picture, the countdown and the score beside it.
    game->ImageCircle = UiKit::image(canvas, "ImageCircle", {210, 104, 120, 120}, "circle");
    game->imageTema = UiKit::image(canvas, "ImageTema", {230, 124, 80, 80}, "theme_all");
    UiKit::label(canvas, "LabelTime", {24, 112, 170, 28}, "time", Style::FONT_SMALL,
                 Style::LABEL_MUTED);
    // The starting text repeats QUESTION_SECONDS by hand, so a change of the constant needs the
    // same change here.
    timer->textTime = UiKit::text(canvas, "TextTime", {24, 140, 170, 64}, "30", 48,
                                  Style::LABEL_LIGHT, Text::Align::Center, true);
    UiKit::label(canvas, "LabelPoints", {346, 112, 170, 28}, "points", Style::FONT_SMALL,
                 Style::LABEL_MUTED);
    game->textScore = UiKit::text(canvas, "TextScore", {346, 140, 170, 64}, "0", 40,
                                  Style::LABEL_LIGHT, Text::Align::Center, true);
    UiKit::card(canvas, "TimeBarBack", {24, 240, 492, 14}, Style::GLASS_TRACK, 7);
    // The bar has the same rectangle as its track, and the radius 7 is half the height, which
    // rounds the ends. Filled horizontally, a half-full bar shows 246 of the 492 units.
    Image* bar = UiKit::card(canvas, "TimeBar", {24, 240, 492, 14}, Style::THEME_ALL, 7);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    timer->timeBar = bar;

    // The question card and the four answers.
    Image* qcard =
        UiKit::card(canvas, "QuestionCard", {24, 270, 492, 210}, Style::CARD, Style::CARD_RADIUS);
    game->textQuestion =
        UiKit::text(qcard->sceneObject(), "TextQuestion", {20, 12, 452, 186}, "",
                    Style::FONT_QUESTION, Style::LABEL_DARK, Text::Align::Center, true);
    // Pointers to the Ref fields let the loop fill them by index: slot 0 is buttonAnswer1, and the
    // same zero-based index goes to buttonClick.
    Ref<ButtonAnswer>* slots[] = {&game->buttonAnswer1, &game->buttonAnswer2, &game->buttonAnswer3,
                                  &game->buttonAnswer4};
    for (int i = 0; i < 4; ++i) {
        // Rows 72 high at a step of 88 leave gaps of 16: they start at 500, 588, 676 and 764, and
        // the last ends at 836, above the helps at 866.
        Button* b = UiKit::button(canvas, "buttonAnswer" + std::to_string(i + 1),
                                  {24, 500 + float(i) * 88, 492, 72}, Style::CARD, 36);
        b->focusFirst = i == 0; // the keyboard starts on the first answer
        auto* answer = b->sceneObject()->addComponent<ButtonAnswer>();
        answer->text = b->sceneObject()->findChild("Text")->getComponent<Text>();
        answer->text->fontSize = Style::FONT_ANSWER;
        answer->colorNormal = Style::CARD;
        answer->colorValidate = Style::ANSWER_VALIDATE;
        answer->colorCorrect = Style::ANSWER_CORRECT;
        answer->colorIncorrect = Style::ANSWER_INCORRECT;
        answer->colorInteractable = Style::ANSWER_REMOVED;
        // The mark ends 12 units before the right edge (436 + 44 = 480 of 492) and is centred in
        // the height; it starts hidden.
        Image* mark = UiKit::image(b->sceneObject(), "Mark", {436, 14, 44, 44}, "mark_right");
        mark->raycastTarget = false;
        mark->sceneObject()->setActive(false);
        answer->mark = mark;
        Ref<CanvasGame> g(game);
        // The index is captured by value, so each listener keeps its own after the loop has moved
        // on.
        b->addListener([g, i] {
            if (auto* c = g.get()) c->buttonClick(i);
        });
        *slots[i] = answer;
    }

    // Helps: 50:50 and new question at 20 coins each, and the report.
    SceneObject* helps = UiKit::node(canvas, "Helps", {24, 866, 492, 72});
    Ref<CanvasGame> g(game);
    // The price comes from CanvasGame rather than from a literal, so both paid helps show the
    // field's value at build time.
    std::string price = std::to_string(game->priceAjuda);
    helpButton(helps, "ButtonHelp50", 0, "help_5050", price, "fifty_fifty")->addListener([g] {
        if (auto* c = g.get()) c->buttonClickHelp50();
    });
    helpButton(helps, "ButtonNewQuestion", 172, "help_new", price, "new_question")
        ->addListener([g] {
            if (auto* c = g.get()) c->buttonClickNewPregunta();
        });
    // The empty price makes this the button without a coin; 344 + 148 ends exactly at the row's
    // width of 492.
    helpButton(helps, "ButtonReport", 344, "report", "", "report")->addListener([g] {
        if (auto* c = g.get()) c->buttonClickReportQuestion();
    });

    // Shown instead of the question when the stored question cannot be displayed.
    Image* panel = UiKit::card(canvas, "PanelUnavailable", {24, 500, 492, 200}, Style::CARD,
                               Style::CARD_RADIUS);
    SceneObject* p = panel->sceneObject();
    Button* skip = UiKit::button(p, "ButtonSkip", {24, 112, 210, 64}, Style::THEME_ALL, 32);
    // The path names the button's own caption; the panel gets a direct child that is also called
    // "Text" further down.
    p->findChild("ButtonSkip/Text")->addComponent<TextScript>()->tagName = "next";
    skip->sceneObject()->findChild("Text")->getComponent<Text>()->color = Style::LABEL_LIGHT;
    skip->addListener([g] {
        if (auto* c = g.get()) c->buttonClickSkipQuestion();
    });
    Button* leave = UiKit::button(p, "ButtonLeave", {258, 112, 210, 64}, Style::ANSWER_REMOVED, 32);
    p->findChild("ButtonLeave/Text")->addComponent<TextScript>()->tagName = "back";
    leave->sceneObject()->findChild("Text")->getComponent<Text>()->color = Style::LABEL_LIGHT;
    leave->addListener([g] {
        if (auto* c = g.get()) c->buttonClickBack();
    });
    UiKit::label(p, "Text", {24, 16, 444, 88}, "question_unavailable", Style::FONT_LABEL,
                 Style::LABEL_DARK);
    // CanvasGame receives the root of the panel, so switching this one object shows or hides the
    // message and both buttons together.
    p->setActive(false);
    game->panelUnavailable = p;
}
