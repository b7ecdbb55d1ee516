#pragma once
#include "engine/core/Ref.h"
#include <string>
#include <utility>
#include <vector>

class SceneObject;

// The letters of the terminal's buttons. A button keeps the letter it was given for as
// long as it is on screen, also while it is hidden or locked (it then ignores the
// letter), so a letter the player has read never fires another button: after a 50:50
// the other answers keep theirs. A letter is free again once its button has left the
// screen (destroyed, or its scene replaced).
class TerminalKeys {
  public:
    explicit TerminalKeys(std::string order) : order_(std::move(order)) {}

    // The button's letter, the first free one if it has none yet; 0 when all are held.
    char assign(SceneObject* button);
    // The letter the button holds, 0 for none.
    char held(const SceneObject* button) const;
    // Frees the letters of buttons that are gone.
    void forgetGone();

  private:
    std::string order_;
    std::vector<std::pair<Ref<SceneObject>, char>> held_;
};
