#pragma once
#include "AdStandInSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <functional>

class SceneObject;

// A shown stand-in interstitial: a full-screen house advertisement for the maker's
// games over everything, kept across scene loads. Game time stands still while it is
// up, as a phone pauses the game under a full-screen ad; the close control appears
// after a few seconds of real time; from then on the back key closes it too.
class HouseAdOverlay : public Component {
  public:
    static constexpr const char* TAG = "HouseAd";

    // Builds and shows the overlay. onClosed runs once when it goes.
    static HouseAdOverlay* open(const AdStandInSettings& settings, const std::string& network,
                                std::function<void()> onClosed, std::function<void()> onClicked);

    double closeDelay = 3;
    std::function<void()> onClosed;
    std::function<void()> onClicked;
    Ref<SceneObject> closeButton;
    std::string clickUrl;
    std::string network; // the stand-in network that showed it

    void close();
    void click();
    void onUpdate() override;
    void onDestroy() override;

  private:
    void finish();
    double shownFor_ = 0;
    double savedScale_ = 1;
    bool finished_ = false;
};
