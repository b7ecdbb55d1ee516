#pragma once
#include "AdStandInSettings.h"
#include "engine/core/Component.h"
#include <functional>

// The stand-in consent SDK's form: full screen over everything, in the player's
// language, with "Accept" and "Refuse" as large as each other. The back key does not
// dismiss it: only an answer does.
class ConsentFormOverlay : public Component {
  public:
    static constexpr const char* TAG = "ConsentForm";

    // Builds and shows the form; onAnswer runs once with the player's choice.
    static ConsentFormOverlay* open(const AdStandInSettings& settings,
                                    std::function<void(bool accepted)> onAnswer);

    std::function<void(bool accepted)> onAnswer;
    void answer(bool accepted);

  private:
    bool answered_ = false;
};
