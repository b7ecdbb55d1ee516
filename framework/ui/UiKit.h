#pragma once
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"
#include <string>

class SceneObject;
class Image;
class Button;
class Runtime;
class CoinsHelper;
class Camera;

// The builders every scene and overlay is made of, so they share one look (Style.h).
namespace UiKit {
// A full-screen canvas with the deep-blue background, and the scene's camera.
SceneObject* screen(Runtime& rt, const std::string& name, int sortOrder = Style::ORDER_SCENE);
// The deep-blue gradient behind a screen: one graphic whose mesh a Gradient colours.
void background(SceneObject* canvas);
// The scene's main camera, "Main Camera": it keeps the portrait aspect on any screen with
// a border in the background colour (AspectUtility) and takes the "k" screenshot.
Camera* camera(Runtime& rt);
// A full-screen root canvas for an overlay at `order` (no background).
SceneObject* overlay(Runtime& rt, const std::string& name, int order, bool modal);
SceneObject* node(SceneObject* parent, const std::string& name, RectF r);
Image* image(SceneObject* parent, const std::string& name, RectF r, const std::string& sprite,
             Color tint = Color::white());
// The same picture on an object that already exists.
Image* imageOn(SceneObject* o, const std::string& sprite, Color tint = Color::white());
// A white (or coloured) card with rounded corners, nine-sliced so the corners keep their
// radius at any size.
Image* card(SceneObject* parent, const std::string& name, RectF r, Color color,
            float radius = Style::CARD_RADIUS);
// The same look on an object that already exists.
Image* cardOn(SceneObject* o, Color color, float radius = Style::CARD_RADIUS);
Text* text(SceneObject* parent, const std::string& name, RectF r, const std::string& content,
           int size, Color color, Text::Align align = Text::Align::Center, bool bold = false);
// A text that shows a translation tag and follows language changes.
Text* label(SceneObject* parent, const std::string& name, RectF r, const std::string& tag, int size,
            Color color, Text::Align align = Text::Align::Center, bool bold = false);
// A card button with a child "Text" label (set the label's text or tag afterwards).
Button* button(SceneObject* parent, const std::string& name, RectF r, Color color, float radius);
// The child "Text" label of a card button.
Text* caption(Button* b);
// A card button whose one-line caption shows `content` (a long caption shrinks to fit
// rather than breaking mid-word).
Button* textButton(SceneObject* parent, const std::string& name, RectF r, Color color, float radius,
                   const std::string& content, int size, Color labelColor);
// The same with a translated caption.
Button* tagButton(SceneObject* parent, const std::string& name, RectF r, Color color, float radius,
                  const std::string& tag, int size, Color labelColor);
// A square icon button showing a sprite.
Button* iconButton(SceneObject* parent, const std::string& name, RectF r,
                   const std::string& sprite);
// The coin counter: a pill card "name" with the "Coin" picture and the "TextCoins" balance
// that follows the wallet.
CoinsHelper* coinCounter(SceneObject* parent, const std::string& name, RectF r, Color cardColor,
                         Color labelColor, int fontSize);
} // namespace UiKit
