#pragma once
#include "AdStandInSettings.h"
#include "engine/core/Component.h"
#include <functional>

// The stand-in banner: a house banner strip for the maker's games across the full width
// of the screen, at its top or bottom, over the scene and kept across scene loads as a
// phone's banner view is. Built hidden; the view shows it once loaded. A tap on it
// opens its full-screen content (the house advertisement).
class HouseBannerOverlay : public Component {
  public:
    static constexpr const char* TAG = "HouseBanner";

    static HouseBannerOverlay* open(const AdStandInSettings& settings, float height, bool top,
                                    std::function<void()> onTapped);

    std::function<void()> onTapped;
};
