/*
 * Picks cameras out of the Runtime's live objects on each call, keeping no list of its own.
 */
#include "engine/app/Camera.h"
#include "engine/core/Runtime.h"
#include <algorithm>

Camera* Camera::main() {
    for (Camera* c : Runtime::instance().findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->sceneObject()->tag() == MAIN_TAG) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Runtime::instance().findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort must be stable: cameras of equal depth keep the order in which the Runtime returned
    // them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}
