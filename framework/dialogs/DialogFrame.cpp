/*
 * Builds the pieces that dialogs share: one container object per scene, a shaded body with a
 * centred panel, and the texts and buttons for that panel. container() supplies the parent for
 * build(), and the Parts that build() returns supply the panel as parent for text() and button().
 * No state is kept here: the container is looked up again among the scene roots at each call.
 */
#include "DialogFrame.h"
#include "DialogBackKey.h"
#include "DialogDefault.h"
#include "DialogDefaultColors.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/i18n/TextScript.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

namespace DialogFrame {

SceneObject* container(Runtime& rt) {
    // A root named "Dialogs" counts only when it also carries DialogDefaultColors, so another root
    // with the same name is passed over.
    for (SceneObject* r : rt.roots())
        if (r->name() == "Dialogs" && r->getComponent<DialogDefaultColors>()) return r;
    SceneObject* root = UiKit::overlay(rt, "Dialogs", Style::ORDER_DIALOG, false);
    root->addComponent<DialogDefaultColors>();
    return root;
}

Parts build(SceneObject* container, const std::string& name, float width, float height) {
    Parts p;
    p.dialog =
        UiKit::node(container, name, {0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    p.body =
        UiKit::node(p.dialog, "Body", {0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    p.body->setActive(false);
    // The shade takes every tap meant for the scene below.
    p.body->addComponent<Image>()->color = Style::DIALOG_SHADE;
    p.body->addComponent<Canvas>()->modal = true;
    p.body->addComponent<DialogBackKey>();
    p.frame = p.body->addComponent<DialogDefault>();
    // Half of the space left over goes on each side, which centres the panel.
    p.panel = UiKit::card(p.body, "ImageBackground",
                          {(Canvas::REFERENCE_WIDTH - width) / 2,
                           (Canvas::REFERENCE_HEIGHT - height) / 2, width, height},
                          Style::DIALOG_PANEL)
                  ->sceneObject();
    return p;
}

Text* text(SceneObject* parent, const std::string& name, RectF r, const std::string& tag, int size,
           bool bold) {
    // Without a tag there is nothing to translate, so a plain text is made for the caller to fill.
    if (tag.empty())
        return UiKit::text(parent, name, r, "", size, Style::DIALOG_TEXT, Text::Align::Center,
                           bold);
    return UiKit::label(parent, name, r, tag, size, Style::DIALOG_TEXT, Text::Align::Center, bold);
}

Button* button(SceneObject* parent, const std::string& name, RectF r, const std::string& tag) {
    Button* b = tag.empty() ? UiKit::textButton(parent, name, r, Color::white(), Style::ROW_RADIUS,
                                                "", Style::FONT_LABEL, Style::DIALOG_BUTTON_TEXT)
                            : UiKit::tagButton(parent, name, r, Color::white(), Style::ROW_RADIUS,
                                               tag, Style::FONT_LABEL, Style::DIALOG_BUTTON_TEXT);
    return b;
}

} // namespace DialogFrame
