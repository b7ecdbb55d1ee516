#pragma once

// Game time as the components see it: scaled by the time scale, frozen at scale 0.
class GameClock {
  public:
    static constexpr double FIXED_STEP = 0.02;

    double time() const { return time_; }
    double deltaTime() const { return delta_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double fixedTime() const { return fixedTime_; }
    double timeScale() const { return scale_; }
    void setTimeScale(double s) { scale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frames_; }

    // Called by the runtime once per frame with the real time that passed.
    void advance(double realDelta) {
        unscaledDelta_ = realDelta;
        unscaledTime_ += realDelta;
        delta_ = realDelta * scale_;
        time_ += delta_;
        ++frames_;
    }
    // Fixed steps still owed for the game time that passed (whole 0.02 s ticks).
    int takeFixedSteps() {
        int n = 0;
        while (fixedTime_ + FIXED_STEP <= time_ + 1e-9) {
            fixedTime_ += FIXED_STEP;
            ++n;
        }
        return n;
    }
    void reset() { *this = GameClock(); }

  private:
    double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0, fixedTime_ = 0;
    double scale_ = 1;
    long frames_ = 0;
};
