#pragma once
#include "engine/app/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"

// Keeps the scene at a fixed aspect ratio on a screen of any shape: its camera draws in
// the largest centred viewport of that ratio, and a border camera behind it paints the
// bars in `colorFons`. The last one created is the one in force (static state). The
// screen is checked every frame, so a resized window is fitted again before it is drawn.
class AspectUtility : public Component {
  public:
    float _wantedAspectRatio = 1.3333333f;
    Color colorFons;

    static inline float wantedAspectRatio = 1.3333333f;
    static inline Ref<Camera> cam;
    static inline Ref<Camera> backgroundCam;
    static inline Color color;
    static constexpr const char* BACKGROUND_CAM = "BackgroundCam";

    void onCreate() override;
    void onUpdate() override;

    static void SetCamera();

    static int screenHeight();
    static int screenWidth();
    static int xOffset();
    static int yOffset();
    static RectF screenRect();
    static Vec2 mousePosition();
    static Vec2 guiMousePosition();

    static void resetForTests();

  private:
    static inline int fittedW_ = 0, fittedH_ = 0; // the screen SetCamera last fitted
};
