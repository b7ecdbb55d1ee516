/*
 * Placeholders for both interactive front ends: each prints a message to standard error and
 * returns 2, ignoring its options.
 */
#include "Frontends.h"
#include <iostream>

int runWindow(const FrontendOptions& o) {
    (void)o;
    std::cerr << "The window front end is not built yet." << std::endl;
    return 2;
}

int runTerminal(const FrontendOptions& o) {
    (void)o;
    std::cerr << "The terminal front end is not built yet." << std::endl;
    return 2;
}
