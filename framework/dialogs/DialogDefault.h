#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"

class DialogDefaultColors;

// The shared frame of every dialog, on its body. On creation it paints the body with
// the colours of the DialogDefaultColors two levels up (body shade, panel, texts,
// buttons and their captions; buttons under an object named "Grid..." keep their own
// colours) and scales the panel "ImageBackground" to the screen: half size in
// landscape, full size in portrait. With isAutoScale it follows the device as it turns.
//
// A dialog of its own (the language picker, say) gets the frame from DialogFrame::build:
//
//   DialogFrame::Parts d = DialogFrame::build(DialogFrame::container(rt),
//                                             "DialogChangeLanguage", 460, 640);
//   d.dialog->addComponent<DialogChangeLanguage>();   // the dialog's own component
//   SceneObject* grid = UiKit::node(d.panel, "GridLanguages", {...}); // its body
//
// Everything put under d.panel before the body is first shown is painted; the body
// starts inactive, and the dialog opens it with d.body->setActive(true). The back key
// closes it (DialogBackKey on the body: deactivates the body unless onBack says
// otherwise).
class DialogDefault : public Component {
  public:
    bool isDefaultColours = true;
    bool isAutoScale = false;

    void onCreate() override;
    void onUpdate() override;

    // The physical device is held landscape (left or right) / portrait (either way up);
    // flat or unknown is neither.
    static bool isInputLandscape();
    static bool isInputPortrait();
    // The screen is drawn landscape.
    static bool isLandscape();

    SceneObject* panel() const { return imageBackground.get(); }

  private:
    void SetScale();
    void setScaleBackgroundLandscape();
    void setScaleBackgroundPortrait();
    // Scales the panel about its centre, as a centred pivot would.
    void scalePanel(float s);
    void paint();

    Ref<DialogDefaultColors> dialogsColors;
    Ref<SceneObject> imageBackground;
    Vec2 panelPosition_; // where the panel sits at full size
};
