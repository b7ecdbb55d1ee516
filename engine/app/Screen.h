#pragma once

// The size of what the player sees, in pixels, set by the front end (the window on
// every resize; the terminal and the headless run keep the canvas's portrait size).
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool isLandscape() { return width_ > height_; }
    static void setSize(int w, int h) {
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }
    static void resetForTests() { setSize(540, 960); }

  private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};
