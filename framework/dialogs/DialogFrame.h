#pragma once
#include "engine/core/Vec2.h"
#include <string>

class SceneObject;
class Runtime;
class Button;
class Text;
class DialogDefault;

// Builds the shared layout of a dialog: under the scene's dialog container (which holds
// the shared DialogDefaultColors), an object `name` whose child "Body" (inactive until
// the dialog opens) is a shade over the whole screen with the panel "ImageBackground"
// centred in it. The body carries DialogDefault, a modal Canvas (the scene's back key
// waits while it is open) and DialogBackKey. See DialogDefault.h for an example.
namespace DialogFrame {
struct Parts {
    SceneObject* dialog = nullptr; // the dialog's scene object: its own component goes here
    SceneObject* body = nullptr;   // "Body"
    SceneObject* panel = nullptr;  // "Body/ImageBackground": the dialog's texts and buttons
    DialogDefault* frame = nullptr;
};

// The scene's container "Dialogs", made at the first call of a scene.
SceneObject* container(Runtime& rt);
Parts build(SceneObject* container, const std::string& name, float width, float height);

// A dialog text with the shared text colour; `tag` is a translation tag ("" for none).
Text* text(SceneObject* parent, const std::string& name, RectF r, const std::string& tag, int size,
           bool bold = false);
// A dialog button: a white card the shared button colour tints, with a one-line caption
// "Text" showing `tag` ("" when the dialog sets the caption itself).
Button* button(SceneObject* parent, const std::string& name, RectF r, const std::string& tag);
} // namespace DialogFrame
