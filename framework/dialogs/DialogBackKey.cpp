/*
 * Closes the topmost modal dialog on Escape, deciding in the update and acting in the late update.
 */
#include "DialogBackKey.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"

Canvas* DialogBackKey::topModal() {
    Canvas* top = nullptr;
    for (Graphic* g : UiEvents::drawOrder())
        for (SceneObject* o = g->sceneObject(); o; o = o->parent())
            if (auto* c = o->getComponent<Canvas>(); c && c->modal && c->isActiveAndEnabled()) {
                // Later graphics are drawn over earlier ones, so the last match wins; the break
                // only ends the climb to the nearest open modal canvas.
                top = c;
                break;
            }
    return top;
}

void DialogBackKey::onUpdate() {
    if (!Input::getKeyDown(Key::Escape)) return;
    Canvas* mine = getComponent<Canvas>();
    if (mine && topModal() == mine) closing_ = true;
}

void DialogBackKey::onLateUpdate() {
    if (!closing_) return;
    // Cleared before the handler runs, so one key press closes once.
    closing_ = false;
    if (onBack)
        onBack();
    else if (sceneObject())
        sceneObject()->setActive(false);
}
