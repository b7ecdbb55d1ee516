#pragma once
#include "../engine/image/Texture.h"
#include <optional>

// Draws the loaded scene's canvases into a 540 x 960 RGBA frame (scaled by `scale`).
std::optional<Texture> renderCurrentFrame(float scale = 1.0f);
