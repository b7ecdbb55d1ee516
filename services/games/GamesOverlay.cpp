/*
 * Removes a games screen from the scene. One flag, set by a choice or by a dismissal, makes
 * onDismiss run at most once: close() fires it before the destruction, so onDestroy() then finds
 * nothing left to do.
 */
#include "GamesOverlay.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

void GamesOverlay::close() {
    fireDismiss();
    if (sceneObject()) Runtime::instance().destroy(sceneObject());
}

void GamesOverlay::finish() {
    answered_ = true;
    if (sceneObject()) Runtime::instance().destroy(sceneObject());
}

void GamesOverlay::onUpdate() {
    if (!answered_ && Input::getKeyDown(Key::Escape)) close();
}

void GamesOverlay::onDestroy() {
    fireDismiss();
}

void GamesOverlay::fireDismiss() {
    if (answered_) return;
    answered_ = true;
    // Moved out first: the handler may open another screen.
    auto f = std::move(onDismiss);
    onDismiss = nullptr;
    if (f) f();
}
