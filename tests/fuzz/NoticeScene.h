#pragma once
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/dialogs/DialogNotification.h"
#include "support/ResetProcessState.h"
#include <cstdlib>
#include <string>

namespace fuzz {
// A start of a scene with the notice dialog, with `record` as the notice stored at an
// earlier start: the dialog reads it, and shows it when it can. No service is set, so
// nothing is asked over the network.
inline void showStoredNotice(const std::string& record) {
    resetProcessState();
    Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
    Prefs::setInt(DialogNotification::KEY_FIRST_OPEN, 1);
    Prefs::setString(DialogNotification::KEY_INFORMATION, record);
    Runtime& rt = Runtime::instance();
    rt.registerScene("Notice",
                     [](Runtime& r) { DialogNotification::build(DialogFrame::container(r)); });
    if (!rt.loadSceneNow("Notice")) std::abort();
    for (int i = 0; i < 3; ++i)
        rt.frame(1.0 / 60);
}
} // namespace fuzz
