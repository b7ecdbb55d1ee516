#pragma once
#include "engine/core/Component.h"

// Where the toasts of a scene sit, for a scene whose bottom third holds buttons a toast
// must not hide (the game scene's answers). Without one, toasts take the bottom third.
class ToastPlace : public Component {
  public:
    float y = 680; // top of the toast card in the 540 x 960 canvas

    // The place of the loaded scene's toasts.
    static float current();
};
