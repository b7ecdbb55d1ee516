#include "GamesScreens.h"
#include "GamesStyle.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
Ref<GamesOverlay> currentOverlay;

Text* label(SceneObject* parent, const std::string& name, RectF r, const std::string& s, int size,
            Color color, Text::Align align) {
    SceneObject* o = parent->createChild(name);
    o->setRect(r.x, r.y, r.w, r.h);
    auto* t = o->addComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

Image* card(SceneObject* o, Color color, float radius) {
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

// A coloured button with a white label; the listener gets the overlay if it still exists.
void button(SceneObject* parent, const std::string& name, RectF r, const std::string& text,
            Color color, int fontSize, GamesOverlay* overlay,
            std::function<void(GamesOverlay&)> onClick) {
    SceneObject* o = parent->createChild(name);
    o->setRect(r.x, r.y, r.w, r.h);
    card(o, color, GamesStyle::ROW_RADIUS);
    auto* b = o->addComponent<Button>();
    Ref<GamesOverlay> ref(overlay);
    b->addListener([ref, onClick] {
        if (auto* ov = ref.get()) onClick(*ov);
    });
    label(o, "Text", {0, 0, r.w, r.h}, text, fontSize, GamesStyle::ON_ACCENT, Text::Align::Center);
}
} // namespace

GamesOverlay* GamesScreens::current() {
    return currentOverlay.get();
}

GamesOverlay* GamesScreens::show(const Screen& screen) {
    if (auto* old = currentOverlay.get()) old->close();

    using namespace GamesStyle;
    const float W = Canvas::REFERENCE_WIDTH, H = Canvas::REFERENCE_HEIGHT;
    const float cardW = W - 2 * MARGIN, cardH = H - 144;
    const float innerW = cardW - 2 * MARGIN;

    SceneObject* root = Runtime::instance().createObject("GamesOverlay");
    root->setTag(GamesOverlay::TAG);
    root->setRect(0, 0, W, H);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = SORT_ORDER;
    canvas->modal = true;
    card(root, DIM, 0); // also keeps clicks from reaching the scene below
    auto* overlay = root->addComponent<GamesOverlay>();

    SceneObject* c = root->createChild("Card");
    c->setRect(MARGIN, 72, cardW, cardH);
    card(c, CARD, CARD_RADIUS);
    label(c, "Title", {MARGIN, 16, innerW, 48}, screen.title, FONT_TITLE, LABEL,
          Text::Align::Center)
        ->bold = true;
    label(c, "Subtitle", {MARGIN, 64, innerW, 32}, screen.subtitle, FONT_SMALL, DETAIL,
          Text::Align::Center);

    SceneObject* list = c->createChild("List");
    const float listH = MAX_ROWS * (ROW_HEIGHT + GAP) - GAP;
    list->setRect(MARGIN, 108, innerW, listH);
    int shown = 0;
    for (const Row& row : screen.rows) {
        if (shown == MAX_ROWS) break;
        buildRow(list, row, shown++, overlay);
    }
    if (shown == 0 && !screen.emptyText.empty())
        label(list, "Empty", {0, 0, innerW, ROW_HEIGHT}, screen.emptyText, FONT_LABEL, DETAIL,
              Text::Align::Center);

    button(c, "ButtonClose", {MARGIN, cardH - MARGIN - TOUCH_HEIGHT, innerW, TOUCH_HEIGHT}, "Close",
           ACCENT, FONT_LABEL, overlay, [](GamesOverlay& ov) { ov.close(); });

    currentOverlay = overlay;
    return overlay;
}

void GamesScreens::buildRow(SceneObject* list, const Row& row, int index, GamesOverlay* overlay) {
    using namespace GamesStyle;
    const float w = list->size.x;
    const float deleteW = row.onDelete ? 96.f : 0.f;
    SceneObject* o = list->createChild(row.objectName);
    o->setRect(0, index * (ROW_HEIGHT + GAP), w, ROW_HEIGHT);
    card(o, ROW, ROW_RADIUS);
    if (row.onClick) {
        auto* b = o->addComponent<Button>();
        Ref<GamesOverlay> ref(overlay);
        auto onClick = row.onClick;
        b->addListener([ref, onClick] {
            if (auto* ov = ref.get()) onClick(*ov);
        });
    }
    const float textW = w - 32 - (deleteW > 0 ? deleteW + GAP : 0);
    // One line each: a long text shrinks to the smallest size, then is clipped by its rect.
    label(o, "Title", {16, 4, textW, 32}, row.title, FONT_LABEL, LABEL, Text::Align::Left)->wrap =
        false;
    label(o, "Detail", {16, 34, textW, 26}, row.detail, FONT_SMALL, row.done ? UNLOCKED : DETAIL,
          Text::Align::Left)
        ->wrap = false;
    if (row.onDelete)
        button(o, "ButtonDelete", {w - deleteW, 0, deleteW, ROW_HEIGHT}, "Delete", DANGER,
               FONT_SMALL, overlay, row.onDelete);
}
