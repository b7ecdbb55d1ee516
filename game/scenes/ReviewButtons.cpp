/*
 * Builds the answer review of the results screen: a dimmed overlay with one row per level, and the
 * button that opens it. The rows are created empty and handed to ReviewPanel, which the open and
 * close buttons call through a Ref. The canvas must already have its "TopBar" when this runs,
 * because the opening button is placed there.
 */
#include "ReviewButtons.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "game/review/AnswerReview.h"
#include "game/review/ReviewPanel.h"

namespace {
constexpr float PANEL_X = Style::MARGIN, PANEL_W = 540 - 2 * Style::MARGIN;
constexpr float ROWS_Y = 58, ROW_H = 81, ROW_STEP = ROW_H + 2;
// These heights are canvas coordinates. With ten levels the button starts at 58 + 10 * 83 + 8 =
// 896 and ends at 944, within the limit of 952; an eleventh row would break the assertion below.
constexpr float CLOSE_Y = ROWS_Y + AnswerReview::LEVELS * ROW_STEP + 8, CLOSE_H = 48;
static_assert(CLOSE_Y + CLOSE_H <= 960 - 8, "the review must fit the canvas");
// The main column starts at 12 in the row and ends at PANEL_W - 148; the side column starts at
// PANEL_W - 144, which leaves 4 units between long texts and the score.
constexpr float SIDE_W = 120, MAIN_W = PANEL_W - 16 - SIDE_W - 24;

Text* line(SceneObject* parent, const std::string& name, RectF r, int size, bool bold,
           Text::Align a = Text::Align::Left) {
    Text* t = UiKit::text(parent, name, r, "", size, Style::LABEL_DARK, a, bold);
    // The questions and answers are the bank's texts: they may shrink a little more
    // than a caption.
    t->minFontSize = 12;
    return t;
}
} // namespace

void buildFinishSceneReview(Runtime& rt, SceneObject* canvas) {
    SceneObject* panelRoot = UiKit::overlay(rt, "Review", Style::ORDER_MENU, true);
    UiKit::cardOn(panelRoot, Style::DIM, 0);
    auto* panel = panelRoot->addComponent<ReviewPanel>();
    Ref<ReviewPanel> panelRef(panel);

    SceneObject* card = UiKit::node(panelRoot, "Card", {PANEL_X, 8, PANEL_W, 960 - 16});
    UiKit::cardOn(card, Style::CARD);
    UiKit::label(card, "Title", {16, 6, PANEL_W - 32, 44}, "review_title", Style::FONT_ANSWER,
                 Style::LABEL_DARK, Text::Align::Center, true);
    Text* empty = UiKit::label(card, "Empty", {16, ROWS_Y, PANEL_W - 32, 96}, "review_empty",
                               Style::FONT_LABEL, Style::LABEL_DETAIL);
    panel->empty = empty;
    for (int i = 0; i < AnswerReview::LEVELS; ++i) {
        // The card itself starts at y 8, so 8 is taken off to turn a canvas height into one inside
        // the card: the first row is at 50 here and at 58 on the canvas.
        SceneObject* row = UiKit::node(card, "Row" + std::to_string(i + 1),
                                       {8, ROWS_Y - 8 + i * ROW_STEP, PANEL_W - 16, ROW_H});
        UiKit::cardOn(row, Style::ROW, Style::ROW_RADIUS);
        ReviewPanel::Row r;
        r.root = row;
        // The three lines stack without gaps, 1 to 31, 31 to 56 and 56 to 81, and so use up ROW_H
        // exactly; a taller line needs a taller row.
        r.question = line(row, "Question", {12, 1, MAIN_W, 30}, Style::FONT_SMALL, true);
        r.pick = line(row, "Pick", {12, 31, MAIN_W, 25}, Style::FONT_SMALL, false);
        r.right = line(row, "Right", {12, 56, MAIN_W, 25}, Style::FONT_SMALL, false);
        float sx = PANEL_W - 16 - SIDE_W - 8;
        r.score =
            line(row, "Score", {sx, 1, SIDE_W, 26}, Style::FONT_SMALL, true, Text::Align::Right);
        r.timeOut = line(row, "TimeOut", {sx, 30, SIDE_W, 25}, Style::FONT_SMALL, false,
                         Text::Align::Right);
        r.help =
            line(row, "Help", {sx, 56, SIDE_W, 25}, Style::FONT_SMALL, false, Text::Align::Right);
        // Rows are added in level order, so index 0 is the row named "Row1".
        panel->rows.push_back(r);
    }
    Button* close = UiKit::tagButton(
        card, "ButtonCloseReview", {16, CLOSE_Y - 8, PANEL_W - 32, CLOSE_H}, Style::DIALOG_BUTTON,
        CLOSE_H / 2, "close", Style::FONT_ANSWER, Style::DIALOG_BUTTON_TEXT);
    close->addListener([panelRef] {
        if (auto* p = panelRef.get()) p->close();
    });
    panelRoot->setActive(false);

    // On the top bar, in the free space between back and the shop.
    SceneObject* top = canvas->findChild("TopBar");
    // Without a top bar the panel stays built and hidden, and no opening button is made.
    if (!top) return;
    const float x = Style::MARGIN + Style::TOUCH_HEIGHT + Style::GAP;
    Button* open =
        UiKit::tagButton(top, "ButtonReview", {x, 0, 140, Style::TOUCH_HEIGHT}, Style::GLASS_BUTTON,
                         Style::TOUCH_HEIGHT / 2, "review", Style::FONT_LABEL, Style::LABEL_LIGHT);
    open->addListener([panelRef] {
        if (auto* p = panelRef.get()) p->open();
    });
}
