#pragma once
#include "../core/Component.h"
#include "Color.h"

// Something drawn on a canvas; it catches the pointer when raycastTarget is on.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
};
