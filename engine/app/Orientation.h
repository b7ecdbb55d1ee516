#pragma once
#include "engine/app/Screen.h"

// Which way the screen is drawn and which way the device is held. A desktop window is
// landscape when it is wider than tall; it has no sensor, so the device orientation is
// unknown unless a front end or a test says otherwise.
class Orientation {
  public:
    enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
    enum class DeviceOrientation {
        Unknown,
        Portrait,
        PortraitUpsideDown,
        LandscapeLeft,
        LandscapeRight,
        FaceUp,
        FaceDown
    };

    static ScreenOrientation screen() {
        return Screen::isLandscape() ? ScreenOrientation::LandscapeLeft
                                     : ScreenOrientation::Portrait;
    }
    static DeviceOrientation device() { return device_; }
    static void setDevice(DeviceOrientation d) { device_ = d; }
    static void resetForTests() { device_ = DeviceOrientation::Unknown; }

  private:
    static inline DeviceOrientation device_ = DeviceOrientation::Unknown;
};
