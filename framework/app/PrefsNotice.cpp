#include "PrefsNotice.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferencesStore.h"
#include "framework/i18n/Idioma.h"
#include "framework/util/Util.h"

void PrefsNotice::install() {
    Prefs::setDegradedHandler([](const std::string&) {
        pending_ = true;
        // The fall-back can happen inside any set, even while a scene is being built:
        // the frame start is the one moment that is always safe for a new object.
        Runtime::instance().addFrameHook(showWhenPossible);
    });
}

void PrefsNotice::showWhenPossible() {
    Runtime& rt = Runtime::instance();
    if (!pending_ || rt.sceneName().empty() || rt.findWithTag(Util::TOAST_TAG)) return;
    Util::showToast(nullptr, Idioma::getText(TEXT_TAG), SECONDS);
    SceneObject* toast = rt.findWithTag(Util::TOAST_TAG);
    if (!toast) return; // no toast template: try again next frame
    pending_ = false;
    ++shown_;
    rt.keepOnLoad(toast);
}

void PrefsNotice::resetForTests() {
    pending_ = false;
    shown_ = 0;
}
