#pragma once
#include "../core/Component.h"
#include "Color.h"

class Image;
class Text;

// Something drawn on a canvas; it catches the pointer when raycastTarget is on.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    Graphic* asGraphic() final { return this; }
    virtual Image* asImage() { return nullptr; }
    virtual Text* asText() { return nullptr; }
};
