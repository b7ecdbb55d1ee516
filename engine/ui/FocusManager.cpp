/*
 * Moves a keyboard focus over the buttons that a tap could reach at this moment. Each query
 * rebuilds the list from the live scene: reachable() filters and sorts, focused() checks the
 * remembered button against that list and picks another if needed, and update() turns keys into a
 * move or a tap. The class itself keeps only focused_ between frames, so a change of screen needs
 * no notice here.
 */
#include "FocusManager.h"
#include "../core/Runtime.h"
#include "../input/Input.h"
#include "Button.h"
#include "Canvas.h"
#include "UiEvents.h"
#include <algorithm>
#include <cmath>

namespace {
// Buttons whose middles are this close share a row (a picture button beside a taller one).
constexpr float ROW_TOLERANCE = 24;

// On equal sortOrder the canvas found later wins, which agrees with the stable sort in
// UiEvents::drawOrder().
Canvas* topModal() {
    Canvas* top = nullptr;
    for (auto* c : Runtime::instance().findObjectsOfType<Canvas>())
        if (c->modal && c->isActiveAndEnabled() && (!top || c->sortOrder >= top->sortOrder))
            top = c;
    return top;
}

bool under(SceneObject* o, SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

float middleY(Button* b) {
    return b->sceneObject()->worldRect().center().y;
}
} // namespace

std::vector<Button*> FocusManager::reachable() {
    Canvas* modal = topModal();
    const std::vector<Graphic*> order = UiEvents::drawOrder();
    std::vector<Button*> out;
    for (Button* b : Runtime::instance().findObjectsOfType<Button>()) {
        SceneObject* o = b->sceneObject();
        if (!b->isActiveAndEnabled() || !b->interactable()) continue;
        if (modal && !under(o, modal->sceneObject())) continue;
        // Drops a button when a tap at its centre would go to another object or to none. The draw
        // order is passed in so that it is not rebuilt for each button.
        if (UiEvents::handlerAt(o->worldRect().center(), order) != o) continue;
        out.push_back(b);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Button* a, Button* b) { return middleY(a) < middleY(b); });
    // A row is measured from its topmost button, not from neighbour to neighbour: middles at 100,
    // 120 and 130 put 130 in a new row, as 130 - 100 is over 24.
    for (size_t i = 0; i < out.size();) {
        size_t j = i + 1;
        while (j < out.size() && middleY(out[j]) - middleY(out[i]) <= ROW_TOLERANCE)
            ++j;
        std::stable_sort(out.begin() + long(i), out.begin() + long(j), [](Button* a, Button* b) {
            return a->sceneObject()->worldRect().x < b->sceneObject()->worldRect().x;
        });
        i = j;
    }
    return out;
}

Button* FocusManager::focused() {
    std::vector<Button*> all = reachable();
    Button* f = focused_.get();
    if (f && std::find(all.begin(), all.end(), f) != all.end()) return f;
    f = nullptr;
    for (Button* b : all)
        if (b->focusFirst) {
            f = b;
            break;
        }
    if (!f && !all.empty()) f = all.front();
    focused_ = f;
    return f;
}

void FocusManager::update() {
    bool tab = Input::take(Key::Tab), next = Input::take(Key::Right), prev = Input::take(Key::Left);
    bool down = Input::take(Key::Down), up = Input::take(Key::Up);
    // Both keys are taken, so neither reaches anything else this frame.
    bool enter = Input::take(Key::Enter), space = Input::take(Key::Space);
    bool activate = enter || space;
    if (tab) (Input::shift() ? prev : next) = true;
    if (!(next || prev || down || up || activate)) return;
    // If the old focus is gone, this picks a new one first and the key acts from there.
    Button* f = focused();
    if (!f) return;
    std::vector<Button*> all = reachable();
    long at = std::find(all.begin(), all.end(), f) - all.begin(), n = long(all.size());
    if (next || prev) {
        // Wraps at both ends. Adding n makes up for C++ giving a negative remainder: from 0 of 4,
        // going back gives (-1 % 4 + 4) % 4 = 3.
        focused_ = all[size_t(((at + (next ? 1 : -1)) % n + n) % n)];
    } else if (down || up) {
        // The nearest button in the nearest row in that direction, else the next one.
        Vec2 c = f->sceneObject()->worldRect().center();
        Button* best = nullptr;
        float bestRow = 0, bestX = 0;
        for (Button* b : all) {
            Vec2 d = b->sceneObject()->worldRect().center();
            float dy = down ? d.y - c.y : c.y - d.y;
            if (dy <= ROW_TOLERANCE) continue;
            float dx = std::fabs(d.x - c.x);
            // A row nearer by more than the tolerance wins outright; within it the smaller
            // sideways distance decides, so dy 110 with dx 5 beats dy 100 with dx 50.
            if (!best || dy < bestRow - ROW_TOLERANCE ||
                (std::fabs(dy - bestRow) <= ROW_TOLERANCE && dx < bestX)) {
                best = b;
                bestRow = dy;
                bestX = dx;
            }
        }
        focused_ = best ? best : all[size_t(((at + (down ? 1 : -1)) % n + n) % n)];
    } else if (activate) {
        UiEvents::tap(f->sceneObject());
    }
}
