#include "ButtonAnswer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/ColorUtil.h"
#include "framework/util/StringUtil.h"

void ButtonAnswer::setBackground(const Color& c) {
    if (auto* img = getComponent<Image>()) img->color = c;
}

void ButtonAnswer::setLabelColor(const std::string& hex) {
    if (auto* t = sceneObject()->getComponentInChildren<Text>(true))
        t->color = ColorUtil::hexToColor(hex);
}

void ButtonAnswer::setInteractable(bool on) {
    if (auto* b = getComponent<Button>()) b->setInteractable(on);
}

void ButtonAnswer::setNormal() {
    removed_ = false;
    locked_ = false;
    setInteractable(true);
    setBackground(colorNormal);
    setLabelColor("323232");
}

void ButtonAnswer::setNormalInteractable() {
    setBackground(colorNormal);
    setLabelColor("323232");
}

void ButtonAnswer::setValidate() {
    setBackground(colorValidate);
}
void ButtonAnswer::setCorrect() {
    setBackground(colorCorrect);
}
void ButtonAnswer::setINCorrect() {
    setBackground(colorIncorrect);
}

void ButtonAnswer::setColorInteractable() {
    removed_ = true;
    setInteractable(false);
    setBackground(colorInteractable);
    setLabelColor("ffffff");
}

void ButtonAnswer::setText(const std::string& t) {
    if (auto* label = text.get()) label->text = StringUtil::firtsCapital(t);
}

void ButtonAnswer::lock() {
    locked_ = true;
    setInteractable(false);
}

bool ButtonAnswer::canBePicked() const {
    if (removed_ || locked_ || !isActiveAndEnabled()) return false;
    auto* b = getComponent<Button>();
    return b && b->interactable();
}
