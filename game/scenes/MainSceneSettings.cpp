#include "MainSceneSettings.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/dialogs/DialogSettings.h"
#include "framework/ui/UiKit.h"

void buildMainSceneSettings(Runtime& rt, SceneObject* canvas) {
    // The top bar is full: the gear sits just under its menu button, beside the title.
    Button* gear = UiKit::iconButton(canvas, "ButtonSettings", {460, 112, 56, 56}, "settings");
    Ref<DialogSettings> dialog(DialogSettings::build(DialogFrame::container(rt)));
    gear->addListener([dialog] {
        if (auto* d = dialog.get()) d->show();
    });
}
