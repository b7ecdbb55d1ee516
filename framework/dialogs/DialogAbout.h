#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Image;
class Text;
class Button;
class SceneObject;

// The about box, on the body ("Body" of the scene object "DialogAbout"): the
// application's icon, name, version and maker, refreshed every time it opens, and an OK
// button that closes it.
class DialogAbout : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "DialogAbout";

    void onCreate() override;
    void onEnable() override;

    // Builds the about box under the dialog container.
    static DialogAbout* build(SceneObject* container);

  private:
    Ref<Image> imageAppLogo;
    Ref<Text> textAppName;
    Ref<Text> textVersion;
    Ref<Text> textDeveloped;
    Ref<Text> textAbout; // the game in one sentence
    Ref<Button> buttonOK;
};
