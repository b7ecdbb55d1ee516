#pragma once
#include "engine/core/Component.h"
#include <functional>

// The root of one games screen drawn over the scene. It closes on its close button or
// the back key; `onDismiss` runs once when the player closed it (or it went away with
// its scene) before anything was chosen, so a picker always answers.
class GamesOverlay : public Component {
  public:
    static constexpr const char* TAG = "GamesOverlay";

    std::function<void()> onDismiss;

    // Closed by the player: runs onDismiss, then removes the screen.
    void close();
    // Something was chosen: removes the screen without onDismiss.
    void finish();

    void onUpdate() override;
    void onDestroy() override;

  private:
    void fireDismiss();
    bool answered_ = false;
};
