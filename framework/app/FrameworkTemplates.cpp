#include "FrameworkTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/ui/ToastPlace.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"

namespace {
constexpr float TOAST_H = 104;

void buildToast(SceneObject& root) {
    root.setTag(Util::TOAST_TAG); // the whole toast goes when the tagged root is destroyed
    root.setRect(0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT);
    root.addComponent<Canvas>()->sortOrder = Style::ORDER_TOAST;

    // In the bottom third unless the scene names a place that covers none of its buttons.
    Image* card = UiKit::card(&root, "Toast", {40, ToastPlace::current(), 460, TOAST_H},
                              Style::TOAST, TOAST_H / 2);
    card->raycastTarget = false; // a toast never swallows a tap

    Text* text = UiKit::text(card->sceneObject(), "TextToast", {32, 12, 396, 80}, "",
                             Style::FONT_LABEL, Style::LABEL_LIGHT);
    text->minFontSize = Style::FONT_SMALL;
}
} // namespace

void registerFrameworkTemplates() {
    if (!Resources::hasTemplate(Util::TOAST_TEMPLATE))
        Resources::registerTemplate(Util::TOAST_TEMPLATE, buildToast);
}
