#pragma once
class Runtime;

// "MainScene": the start-up components, the coin counter, the language flag and its
// picker, the speech and sound switches and the seven theme buttons.
void buildMainScene(Runtime& rt);
