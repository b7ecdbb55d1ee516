/*
 * Paints one answer button and decides whether it can be picked. During a reveal CanvasGame locks
 * all four, blinks one between setValidate() and setNormalInteractable(), then paints the verdict.
 * The removed and locked flags outlast those repaints, and only setNormal() clears them.
 */
#include "ButtonAnswer.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include "framework/util/StringUtil.h"

void ButtonAnswer::setBackground(const Color& c) {
    if (auto* img = getComponent<Image>()) img->color = c;
}

void ButtonAnswer::setLabelColor(const Color& c) {
    if (auto* t = sceneObject()->getComponentInChildren<Text>(true)) t->color = c;
}

void ButtonAnswer::showMark(const std::string& sprite) {
    Image* m = mark.get();
    if (!m) return;
    // An empty name only hides the mark and leaves its last sprite in place.
    if (!sprite.empty()) m->sprite = Resources::sprite(sprite);
    m->sceneObject()->setActive(!sprite.empty());
}

void ButtonAnswer::setInteractable(bool on) {
    if (auto* b = getComponent<Button>()) b->setInteractable(on);
}

void ButtonAnswer::setNormal() {
    removed_ = false;
    locked_ = false;
    setInteractable(true);
    setBackground(colorNormal);
    setLabelColor(Style::LABEL_DARK);
    showMark("");
}

// Repaints between blinks without touching the flags or the button; setNormal() here would unlock
// the answer in the middle of the reveal.
void ButtonAnswer::setNormalInteractable() {
    setBackground(colorNormal);
    setLabelColor(Style::LABEL_DARK);
    showMark("");
}

void ButtonAnswer::setValidate() {
    setBackground(colorValidate);
}
// On a time-out the same button gets setINCorrect() just before this, so background, label and
// mark must all be replaced.
void ButtonAnswer::setCorrect() {
    setBackground(colorCorrect);
    setLabelColor(Style::LABEL_ON_COLOR);
    showMark("mark_right");
}
void ButtonAnswer::setINCorrect() {
    setBackground(colorIncorrect);
    setLabelColor(Style::LABEL_ON_COLOR);
    showMark("mark_wrong");
}

void ButtonAnswer::setColorInteractable() {
    removed_ = true;
    setInteractable(false);
    setBackground(colorInteractable);
    setLabelColor(Style::LABEL_REMOVED);
}

void ButtonAnswer::setText(const std::string& t) {
    if (auto* label = text.get()) label->text = StringUtil::firtsCapital(t);
}

void ButtonAnswer::lock() {
    locked_ = true;
    setInteractable(false);
}

bool ButtonAnswer::canBePicked() const {
    // The flags are tested apart from the button, so making the button interactable elsewhere does
    // not reopen the answer.
    if (removed_ || locked_ || !isActiveAndEnabled()) return false;
    auto* b = getComponent<Button>();
    return b && b->interactable();
}
