#pragma once
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include <string>

class SceneObject;
class Image;
class Button;
class Runtime;

// Small builders that give every scene the same look (see framework/ui/Style.h).
namespace UiKit {
// A full-screen canvas with the deep-blue background.
SceneObject* screen(Runtime& rt, const std::string& name, int sortOrder = 0);
// The deep-blue gradient behind a screen, drawn as bands (widgets have flat colours).
void background(SceneObject* canvas);
SceneObject* node(SceneObject* parent, const std::string& name, RectF r);
Image* image(SceneObject* parent, const std::string& name, RectF r, const std::string& sprite,
             Color tint = Color::white());
// A white (or coloured) card with rounded corners.
Image* card(SceneObject* parent, const std::string& name, RectF r, Color color, float radius);
Text* text(SceneObject* parent, const std::string& name, RectF r, const std::string& content,
           int size, Color color, Text::Align align = Text::Align::Center, bool bold = false);
// A text that shows a translation tag and follows language changes.
Text* label(SceneObject* parent, const std::string& name, RectF r, const std::string& tag, int size,
            Color color, Text::Align align = Text::Align::Center, bool bold = false);
// A card button with a child "Text" label (set the label's text or tag afterwards).
Button* button(SceneObject* parent, const std::string& name, RectF r, Color color, float radius);
// A square icon button showing a sprite.
Button* iconButton(SceneObject* parent, const std::string& name, RectF r,
                   const std::string& sprite);
} // namespace UiKit
