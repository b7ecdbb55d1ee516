#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

class Button;
class SceneObject;

// Every setting a player can change, in one dialog: the effect sounds, reading aloud,
// the interface language (it opens the language picker) and a reset of the answer
// review and daily challenge statistics. On the dialog's body; show() opens it.
class DialogSettings : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "DialogSettings";
    // The statistics the reset deletes: every preference key starting with one of these.
    static inline const std::vector<std::string> STATISTICS_PREFIXES = {"REVIEW_", "DAILY_"};

    Ref<Button> buttonLanguage;
    Ref<Button> buttonReset;
    Ref<Button> buttonClose;

    void show();
    static void resetStatistics();
    static DialogSettings* build(SceneObject* container);

  private:
    void wire(); // the buttons' actions, once they are set
};
