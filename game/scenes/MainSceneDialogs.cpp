#include "MainSceneDialogs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/DialogAbout.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/dialogs/DialogNotification.h"
#include "framework/dialogs/DialogRateUs.h"
#include "framework/menu/ButtonDropdown.h"
#include "framework/menu/ReadMoreGames.h"
#include "framework/ui/UiKit.h"

void buildMainSceneDialogs(Runtime& rt, SceneObject* topBar) {
    Button* opener = UiKit::iconButton(topBar, "ButtonMenu", {460, 24, 56, 56}, "menu");
    ButtonDropdown* menu = ButtonDropdown::build(rt, opener);
    menu->sceneObject()->addComponent<ReadMoreGames>();

    SceneObject* dialogs = DialogFrame::container(rt);
    DialogAbout::build(dialogs);
    // The notice decides on creation, the prompt before the first frame: a notice
    // shown in a start always wins over the prompt.
    DialogNotification::build(dialogs);
    DialogRateUs::build(dialogs);
}
