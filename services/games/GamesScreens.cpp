/*
 * Turns a plain Screen description into one overlay of card, labels, row buttons and close button,
 * and supplies the text helpers its callers use. show() first closes the screen before it, builds
 * the new one from the top down, with buildRow() for each row that fits, and only then records it
 * as the current one. The current overlay and the translation function are shared by the whole
 * program, so a translation installed later reaches only screens built after it.
 */
#include "GamesScreens.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

// The screens' measures; the colours and type are the game's (Style.h).
namespace {
constexpr float MARGIN = Style::MARGIN;
constexpr float GAP = 8;
constexpr float ROW_HEIGHT = Style::TOUCH_HEIGHT;
constexpr int FONT_TITLE = Style::FONT_ANSWER;
} // namespace

namespace {
Ref<GamesOverlay> currentOverlay;
GamesScreens::Translate translateFn;

Text* label(SceneObject* parent, const std::string& name, RectF r, const std::string& s, int size,
            Color color, Text::Align align) {
    return UiKit::text(parent, name, r, s, size, color, align);
}

// A coloured button with a white label; the listener gets the overlay if it still exists.
void button(SceneObject* parent, const std::string& name, RectF r, const std::string& text,
            Color color, int fontSize, GamesOverlay* overlay,
            std::function<void(GamesOverlay&)> onClick) {
    Button* b = UiKit::textButton(parent, name, r, color, Style::ROW_RADIUS, text, fontSize,
                                  Style::LABEL_LIGHT);
    UiKit::caption(b)->bold = false;
    // The listener holds a Ref, not the bare pointer, because a click could arrive once the
    // overlay is gone; get() is then null and the click does nothing.
    Ref<GamesOverlay> ref(overlay);
    b->addListener([ref, onClick] {
        if (auto* ov = ref.get()) onClick(*ov);
    });
}
} // namespace

void GamesScreens::setTranslate(Translate translate) {
    translateFn = std::move(translate);
}

// A table that answers with nothing or with the tag itself counts as having no entry: for the tag
// "close", both "" and "close" give the fallback "Close".
std::string GamesScreens::text(const std::string& tag, const std::string& fallback) {
    if (!translateFn) return fallback;
    std::string t = translateFn(tag);
    return t.empty() || t == tag ? fallback : t;
}

std::string GamesScreens::fill(std::string pattern, const std::string& key,
                               const std::string& value) {
    const std::string mark = "{" + key + "}";
    // Only the first mark is replaced, and a pattern without it comes back unchanged, so a
    // translation may leave a value out.
    size_t at = pattern.find(mark);
    if (at != std::string::npos) pattern.replace(at, mark.size(), value);
    return pattern;
}

GamesOverlay* GamesScreens::current() {
    return currentOverlay.get();
}

GamesOverlay* GamesScreens::show(const Screen& screen) {
    // Closing comes first so that the old screen's onDismiss runs before the new one exists; a
    // screen that was already finished gives no second answer.
    if (auto* old = currentOverlay.get()) old->close();

    const float W = Canvas::REFERENCE_WIDTH, H = Canvas::REFERENCE_HEIGHT;
    // The card starts at 72 and is 144 shorter than the canvas, which leaves 72 below it as well.
    const float cardW = W - 2 * MARGIN, cardH = H - 144;
    const float innerW = cardW - 2 * MARGIN;

    SceneObject* root =
        UiKit::overlay(Runtime::instance(), "GamesOverlay", Style::ORDER_GAMES_OVERLAY, true);
    root->setTag(GamesOverlay::TAG);
    UiKit::cardOn(root, Style::DIM, 0); // also keeps clicks from reaching the scene below
    auto* overlay = root->addComponent<GamesOverlay>();

    SceneObject* c =
        UiKit::card(root, "Card", {MARGIN, 72, cardW, cardH}, Style::CARD)->sceneObject();
    label(c, "Title", {MARGIN, 16, innerW, 48}, screen.title, FONT_TITLE, Style::LABEL_DARK,
          Text::Align::Center)
        ->bold = true;
    label(c, "Subtitle", {MARGIN, 64, innerW, 32}, screen.subtitle, Style::FONT_SMALL,
          Style::LABEL_DETAIL, Text::Align::Center);

    // Eight rows have seven gaps between them, hence one GAP less: 8 * (ROW_HEIGHT + 8) - 8 is
    // eight heights plus 56.
    const float listH = MAX_ROWS * (ROW_HEIGHT + GAP) - GAP;
    SceneObject* list = UiKit::node(c, "List", {MARGIN, 108, innerW, listH});
    int shown = 0;
    for (const Row& row : screen.rows) {
        if (shown == MAX_ROWS) break;
        buildRow(list, row, shown++, overlay);
    }
    if (shown == 0 && !screen.emptyText.empty())
        label(list, "Empty", {0, 0, innerW, ROW_HEIGHT}, screen.emptyText, Style::FONT_LABEL,
              Style::LABEL_DETAIL, Text::Align::Center);

    button(c, "ButtonClose",
           {MARGIN, cardH - MARGIN - Style::TOUCH_HEIGHT, innerW, Style::TOUCH_HEIGHT},
           text("close", "Close"), Style::THEME_ALL, Style::FONT_LABEL, overlay,
           [](GamesOverlay& ov) { ov.close(); });

    currentOverlay = overlay;
    return overlay;
}

void GamesScreens::buildRow(SceneObject* list, const Row& row, int index, GamesOverlay* overlay) {
    const float w = list->size.x;
    const float deleteW = row.onDelete ? 96.f : 0.f;
    SceneObject* o =
        UiKit::card(list, row.objectName, {0, index * (ROW_HEIGHT + GAP), w, ROW_HEIGHT},
                    Style::ROW, Style::ROW_RADIUS)
            ->sceneObject();
    if (row.onClick) {
        auto* b = o->addComponent<Button>();
        Ref<GamesOverlay> ref(overlay);
        // Copied because the row belongs to the caller's Screen, which may be gone by the time of
        // a click.
        auto onClick = row.onClick;
        b->addListener([ref, onClick] {
            if (auto* ov = ref.get()) onClick(*ov);
        });
    }
    // The text keeps 16 free on either side; a delete button takes its 96 and a gap of 8 as well,
    // so the width falls from w - 32 to w - 136.
    const float textW = w - 32 - (deleteW > 0 ? deleteW + GAP : 0);
    // One line each: a long text shrinks to the smallest size, then is clipped by its rect.
    label(o, "Title", {16, 4, textW, 32}, row.title, Style::FONT_LABEL, Style::LABEL_DARK,
          Text::Align::Left)
        ->wrap = false;
    label(o, "Detail", {16, 34, textW, 26}, row.detail, Style::FONT_SMALL,
          row.done ? Style::ANSWER_CORRECT : Style::LABEL_DETAIL, Text::Align::Left)
        ->wrap = false;
    if (row.onDelete)
        button(o, "ButtonDelete", {w - deleteW, 0, deleteW, ROW_HEIGHT}, text("delete", "Delete"),
               Style::ANSWER_INCORRECT, Style::FONT_SMALL, overlay, row.onDelete);
}
