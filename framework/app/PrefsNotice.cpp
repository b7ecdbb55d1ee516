#include "PrefsNotice.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/i18n/Idioma.h"
#include "framework/util/Util.h"

void PrefsNotice::install() {
    Prefs::setDegradedHandler([](const std::string&) {
        pending_ = true;
        request();
    });
    // The preferences are opened before this listens; the games file may be opened later.
    auto replaced = [](const std::string&) {
        replacedPending_ = true;
        request();
    };
    Prefs::setReplacedHandler(replaced);
    DamagedFile::setHandler(
        [replaced](const std::string&, const std::string& kept) { replaced(kept); });
}

// The fall-back can happen inside any set, even while a scene is being built: the frame
// start is the one moment that is always safe for a new object.
void PrefsNotice::request() {
    Runtime::instance().addFrameHook(showWhenPossible);
    Runtime::instance().requestFrame();
}

void PrefsNotice::showWhenPossible() {
    Runtime& rt = Runtime::instance();
    if (!pending_ && !replacedPending_) return;
    if (rt.sceneName().empty() || rt.findWithTag(Util::TOAST_TAG)) {
        rt.requestFrame(); // shown once the other toast is gone
        return;
    }
    bool replaced = replacedPending_;
    Util::showToast(nullptr, Idioma::getText(replaced ? REPLACED_TAG : TEXT_TAG), SECONDS);
    SceneObject* toast = rt.findWithTag(Util::TOAST_TAG);
    if (!toast) return; // no toast template: try again next frame
    if (replaced) {
        replacedPending_ = false;
        ++replacedShown_;
    } else {
        pending_ = false;
        ++shown_;
    }
    rt.keepOnLoad(toast);
}

void PrefsNotice::resetForTests() {
    pending_ = false;
    shown_ = 0;
    replacedPending_ = false;
    replacedShown_ = 0;
}
