#pragma once
#include "AdStandInSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <functional>

class Text;
class Image;
class SceneObject;

// A shown stand-in rewarded video: a full-screen house "video" of the game's themes
// with a visible countdown to the reward. It plays in real time while game time stands
// still; the close control (and the back key) ends it early, without the reward.
class HouseVideoOverlay : public Component {
  public:
    static constexpr const char* TAG = "HouseVideo";

    // onEnded runs once: true when the video played to its end.
    static HouseVideoOverlay* open(const AdStandInSettings& settings,
                                   std::function<void(bool watched)> onEnded);

    double length = 5;
    std::function<void(bool watched)> onEnded;
    Ref<Text> countdown;
    Ref<Image> progress;
    Ref<Image> scenePicture;
    Ref<Image> sceneCard;
    std::string countdownText = "Reward in {n} s";

    void close();
    void onUpdate() override;
    void onDestroy() override;
    double played() const { return played_; }

  private:
    void end(bool watched);
    void draw();
    double played_ = 0;
    double savedScale_ = 1;
    bool ended_ = false;
};
