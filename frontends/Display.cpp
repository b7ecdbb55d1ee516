/*
 * Judges by the environment alone; an empty variable counts as unset.
 */
#include "Frontends.h"
#include <cstdlib>

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
