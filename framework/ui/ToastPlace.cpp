/*
 * Takes the first active place found, else the default y of a temporary component.
 */
#include "framework/ui/ToastPlace.h"
#include "engine/core/Runtime.h"

float ToastPlace::current() {
    for (auto* p : Runtime::instance().findObjectsOfType<ToastPlace>())
        if (p->isActiveAndEnabled()) return p->y;
    return ToastPlace{}.y;
}
