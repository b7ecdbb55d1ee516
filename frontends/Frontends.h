#pragma once
#include <string>

// The three ways to play: a window where there is a display, the terminal where there
// is none, and the scripted headless run for automation and tests.
struct FrontendOptions {
    std::string script; // --script FILE, or "-" for standard input
    std::string firstScene = "MainScene";
};

int runHeadless(const FrontendOptions& o);
int runWindow(const FrontendOptions& o);
int runTerminal(const FrontendOptions& o);
// True when a window can be opened (DISPLAY or WAYLAND_DISPLAY set).
bool hasDisplay();
