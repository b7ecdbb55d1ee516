/*
 * Colours a dialog's body and fits its panel to the screen orientation. onCreate() finds the panel
 * and the shared colours, scales the panel, then paints. Scaling does not depend on the colours,
 * so a dialog without them is still sized. After that, onUpdate() changes the scale only when
 * isAutoScale is set.
 */
#include "DialogDefault.h"
#include "DialogDefaultColors.h"
#include "engine/app/Orientation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/log/Logs.h"
#include "framework/util/ColorUtil.h"
#include <vector>

namespace {
using DO = Orientation::DeviceOrientation;
using SO = Orientation::ScreenOrientation;

// The text on the button's own object, else the first one on an active child, depth first.
Text* captionOf(Button* b) {
    SceneObject* o = b->sceneObject();
    if (Text* t = o->getComponent<Text>()) return t;
    return o->getComponentInChildren<Text>(false);
}
} // namespace

bool DialogDefault::isInputLandscape() {
    DO d = Orientation::device();
    return d == DO::LandscapeLeft || d == DO::LandscapeRight;
}

bool DialogDefault::isInputPortrait() {
    DO d = Orientation::device();
    return d == DO::Portrait || d == DO::PortraitUpsideDown;
}

bool DialogDefault::isLandscape() {
    SO s = Orientation::screen();
    return s == SO::LandscapeLeft || s == SO::LandscapeRight;
}

void DialogDefault::onCreate() {
    SceneObject* body = sceneObject();
    imageBackground = body->findChild("ImageBackground");
    // Taken before the first scaling, because scalePanel() moves the panel and needs its full-size
    // place as the base.
    if (SceneObject* p = imageBackground.get()) panelPosition_ = p->position;
    if (isDefaultColours) {
        // Two steps up from the body: its parent is the dialog, and the parent of that is the
        // container with the colours.
        SceneObject* up = body->parent() ? body->parent()->parent() : nullptr;
        dialogsColors = up ? up->getComponent<DialogDefaultColors>() : nullptr;
        // paint() needs an Image on the body to carry the shade colour.
        if (!body->getComponent<Image>()) body->addComponent<Image>();
    }
    SetScale();
    if (!isDefaultColours) return;
    if (!dialogsColors) {
        Logs::warn("DialogDefault: no DialogDefaultColors two levels above " + body->path() +
                   "; the dialog keeps its own colours");
        return;
    }
    paint();
}

void DialogDefault::paint() {
    SceneObject* body = sceneObject();
    const DialogDefaultColors& c = *dialogsColors;
    std::vector<Text*> texts;
    body->getComponentsInChildren<Text>(texts, false);
    // This pass can colour button captions as well, so it must come before the button loop, which
    // gives them their own colour.
    for (Text* t : texts)
        t->color = c.colorTexts;
    std::vector<Button*> buttons;
    body->getComponentsInChildren<Button>(buttons, false);
    for (Button* b : buttons) {
        SceneObject* parent = b->sceneObject()->parent();
        // The language picker tints its grid of flags itself.
        if (parent && parent->name().rfind("Grid", 0) == 0) continue;
        ColorUtil::setColorToButton(c.colorButtons, *b);
        if (Text* t = captionOf(b)) t->color = c.colorButtonsText;
    }
    if (SceneObject* p = imageBackground.get())
        if (auto* img = p->getComponent<Image>()) img->color = c.colorBackground;
    if (auto* img = body->getComponent<Image>()) img->color = c.colorBackgroundTransparent;
}

void DialogDefault::onUpdate() {
    if (!isAutoScale) return;
    // Acts only while the device is held one way and the screen is still drawn another. When they
    // agree, or the device lies flat, the last scale stays.
    if (isInputLandscape() && !isLandscape()) {
        setScaleBackgroundLandscape();
        return;
    }
    SO s = Orientation::screen();
    if (isInputPortrait() && s != SO::Portrait && s != SO::PortraitUpsideDown)
        setScaleBackgroundPortrait();
}

void DialogDefault::SetScale() {
    if (isLandscape())
        setScaleBackgroundLandscape();
    else
        setScaleBackgroundPortrait();
}

void DialogDefault::setScaleBackgroundLandscape() {
    scalePanel(0.5f);
}

void DialogDefault::setScaleBackgroundPortrait() {
    scalePanel(1.f);
}

void DialogDefault::scalePanel(float s) {
    SceneObject* p = imageBackground.get();
    if (!p) return;
    p->scale = {s, s};
    // Shifts by half of the size lost, which keeps the centre in place: a 460 x 640 panel at 0.5
    // moves by 115 and 160. Starting from panelPosition_ and not the current position keeps
    // repeated calls from adding up, and scale 1 restores the original place.
    p->position = panelPosition_ + p->size * ((1.f - s) / 2.f);
}
