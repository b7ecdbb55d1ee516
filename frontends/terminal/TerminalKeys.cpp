/*
 * Hands out button letters in the order of order_ and keeps them in held_ until forgetGone() drops
 * their buttons; call that before assign() so freed letters can be reused.
 */
#include "frontends/terminal/TerminalKeys.h"
#include "engine/core/SceneObject.h"
#include <algorithm>

char TerminalKeys::assign(SceneObject* button) {
    if (char k = held(button)) return k;
    for (char k : order_) {
        bool taken =
            std::any_of(held_.begin(), held_.end(), [k](auto& h) { return h.second == k; });
        if (taken) continue;
        held_.emplace_back(button, k);
        return k;
    }
    return 0;
}

char TerminalKeys::held(const SceneObject* button) const {
    for (auto& [ref, k] : held_)
        if (ref.get() == button) return k;
    return 0;
}

void TerminalKeys::forgetGone() {
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [](auto& h) {
                                   // A null reference or an object already marked for destruction
                                   // gives up its letter.
                                   SceneObject* o = h.first.get();
                                   return !o || o->isDestroyRequested();
                               }),
                held_.end());
}
