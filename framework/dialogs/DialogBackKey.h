#pragma once
#include "engine/core/Component.h"
#include <functional>

class Canvas;

// The back key on an open dialog (on its body, which carries a modal Canvas): the key
// closes the dialog on top of everything open, and nothing under it. The decision is
// taken during the frame's updates, while every open overlay is still open (so the
// scene's own back key stays quiet), and the dialog closes in the late update.
class DialogBackKey : public Component {
  public:
    // What closing means; empty: the body is deactivated.
    std::function<void()> onBack;

    void onUpdate() override;
    void onLateUpdate() override;

    // The open modal canvas drawn on top (a dialog, the open menu, a games screen, an
    // advertisement), or nullptr when none is open.
    static Canvas* topModal();

  private:
    bool closing_ = false;
};
