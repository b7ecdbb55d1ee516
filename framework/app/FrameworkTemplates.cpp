#include "FrameworkTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/Util.h"

namespace {
// Above every screen and dialog, below the full-screen ads.
constexpr int TOAST_SORT_ORDER = 900;

void buildToast(SceneObject& root) {
    root.setTag(Util::TOAST_TAG); // the whole toast goes when the tagged root is destroyed
    root.setRect(0, 0, 540, 960);
    root.addComponent<Canvas>()->sortOrder = TOAST_SORT_ORDER;

    SceneObject* card = root.createChild("Toast");
    card->setRect(40, 680, 460, 104); // in the bottom third, clear of the answer buttons' edge
    auto* bg = card->addComponent<Image>();
    bg->color = Color::white();
    bg->cornerRadius = 24;
    bg->raycastTarget = false; // a toast never swallows a tap

    SceneObject* label = card->createChild("TextToast");
    label->setRect(24, 12, 412, 80);
    auto* text = label->addComponent<Text>();
    text->color = Color::rgb(0x32, 0x32, 0x32);
    text->fontSize = 20;
    text->minFontSize = 16;
    text->alignment = Text::Align::Center;
}
} // namespace

void registerFrameworkTemplates() {
    if (!Resources::hasTemplate(Util::TOAST_TEMPLATE))
        Resources::registerTemplate(Util::TOAST_TEMPLATE, buildToast);
}
