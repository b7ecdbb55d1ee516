#pragma once
#include "../core/Component.h"

// Root of a widget tree, laid out in a 540 x 960 portrait reference space that the
// front end scales into its frame. Canvases draw in sortOrder (higher on top).
class Canvas : public Component {
  public:
    static constexpr float REFERENCE_WIDTH = 540;
    static constexpr float REFERENCE_HEIGHT = 960;
    int sortOrder = 0;
    // A full-screen overlay (an advertisement, a games-service screen): while one is
    // open the scene below takes no back key.
    bool modal = false;
};
