/*
 * Finds a hook by id through a weak list pointer, so handles outlive their runtime without harm; a
 * second remove() does nothing.
 */
#include "engine/core/FrameHook.h"
#include <algorithm>

void FrameHook::remove() {
    auto list = list_.lock();
    list_.reset();
    if (!list) return;
    auto& v = list->entries;
    v.erase(std::remove_if(v.begin(), v.end(), [this](auto& e) { return e.id == id_; }), v.end());
}

bool FrameHook::installed() const {
    auto list = list_.lock();
    if (!list) return false;
    return std::any_of(list->entries.begin(), list->entries.end(),
                       [this](auto& e) { return e.id == id_; });
}
