#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"

// The scene the front-end tests play: a title and two buttons whose listeners and
// keys are reported to the result file.
namespace frontend_test_scene {
inline constexpr const char* TITLE = "Frontend test";
inline constexpr const char* PLAY = "Play";
inline constexpr const char* HELP = "Help";
inline constexpr RectF PLAY_RECT{120, 400, 300, 100};
inline constexpr RectF HELP_RECT{120, 600, 300, 100};
inline constexpr const char* CLIPBOARD_TEXT = "Beat my 9,580 points";
inline const Color PLAY_COLOR = Color::rgb(0x2E, 0xAD, 0x6B);
} // namespace frontend_test_scene

void buildFrontendTestScene(Runtime& rt);
