#pragma once
#include "engine/core/Component.h"
#include <string>

// A development aid: the key "k" (or TakeHiResShot) renders the scene again at
// resWidth x resHeight, as its camera sees it on a screen of that size, and writes it as
// a PNG to the data folder.
class ScreenShot : public Component {
  public:
    int resWidth = 2550;
    int resHeight = 3300;
    bool takeHiResShot = false;

    static std::string ScreenShotName(int width, int height);
    void TakeHiResShot() { takeHiResShot = true; }
    void onLateUpdate() override;
    // The file the last shot went to ("" before the first or after a failure).
    const std::string& lastFile() const { return lastFile_; }

  private:
    std::string lastFile_;
};
