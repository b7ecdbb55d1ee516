#pragma once
class Runtime;

// "MainScene": the start-up components, the coin counter, the sound switch and the
// seven theme buttons.
void buildMainScene(Runtime& rt);
