/*
 * Lays out the settings dialog and gives its buttons their actions. build() creates the panel,
 * adds the sound and speech components to their own buttons, then puts DialogSettings on the
 * frame's body and calls wire(). Closing also refreshes the ComponentSo and ComponentSpeech
 * objects it finds, so copies of the switches elsewhere follow. The listeners hold Ref handles and
 * test them when tapped.
 */
#include "DialogSettings.h"
#include "DialogFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/i18n/DialogChangeLanguage.h"
#include "framework/i18n/Idioma.h"
#include "framework/sound/ComponentSo.h"
#include "framework/tts/ComponentSpeech.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"

void DialogSettings::show() {
    sceneObject()->setActive(true);
}

void DialogSettings::resetStatistics() {
    // Only keys that start with a listed prefix go, so a new statistic needs one of these prefixes
    // or an entry of its own.
    for (const std::string& prefix : STATISTICS_PREFIXES)
        Prefs::deleteKeysWithPrefix(prefix);
}

void DialogSettings::wire() {
    Ref<SceneObject> body(sceneObject());
    auto close = [body] {
        if (SceneObject* b = body.get()) b->setActive(false);
        // The same switches elsewhere on the screen (the top bar) show what was changed here.
        for (auto* so : Runtime::instance().findObjectsOfType<ComponentSo>())
            so->putSoundImage();
        for (auto* sp : Runtime::instance().findObjectsOfType<ComponentSpeech>())
            sp->putSpeechImage();
    };
    if (Button* b = buttonClose.get()) b->addListener(close);
    if (Button* b = buttonLanguage.get())
        b->addListener([close] {
            // The picker is a dialog of its own: this one makes way for it.
            close();
            if (auto* d = Runtime::instance().findObjectOfType<DialogChangeLanguage>())
                d->showDialog();
        });
    Ref<DialogSettings> self(this);
    if (Button* b = buttonReset.get())
        b->addListener([self] {
            // Needs no instance, so the deletion runs even if the dialog is gone; only the toast
            // needs it.
            resetStatistics();
            if (auto* s = self.get())
                Util::showToast(s, Idioma::getText("settings_reset_done"), 2.0);
        });
}

DialogSettings* DialogSettings::build(SceneObject* container) {
    // CW is 440 - 2 * 28 = 384. The close button is placed from the bottom edge and the rest from
    // the top, so they stay apart only while 5 * ROW + 3 * GAP is at most 436.
    constexpr float W = 440, H = 560, IN = 28, CW = W - 2 * IN, ROW = Style::TOUCH_HEIGHT;
    DialogFrame::Parts d = DialogFrame::build(container, OBJECT_NAME, W, H);
    SceneObject* p = d.panel;
    DialogFrame::text(p, "TextTitle", {IN, 24, CW, 44}, "settings", 30, true);

    // The two switches keep their own look (a "Grid..." parent): a picture that shows
    // the state, beside its caption.
    SceneObject* switches = UiKit::node(p, "GridSwitches", {IN, 88, CW, 2 * ROW + Style::GAP});
    // y counts from the top of the switches node, not of the panel. The button is returned so that
    // the caller can add its component.
    auto row = [&](float y, const char* name, const char* tag, const char* sprite) {
        Text* cap = DialogFrame::text(switches, std::string(name) + "Label",
                                      {0, y, CW - ROW - Style::GAP, ROW}, tag, Style::FONT_ANSWER);
        cap->alignment = Text::Align::Left;
        cap->color = Style::DIALOG_TEXT;
        Button* b = UiKit::iconButton(switches, name, {CW - ROW, y, ROW, ROW}, sprite);
        b->sceneObject()->getComponent<Image>()->color = Style::DIALOG_BUTTON;
        return b;
    };
    auto* so =
        row(0, "ButtonSound", "sound", "sound_on")->sceneObject()->addComponent<ComponentSo>();
    so->soOn = Resources::sprite("sound_on");
    so->soOff = Resources::sprite("sound_off");
    auto* speech = row(ROW + Style::GAP, "ButtonSpeech", "speech", "speech_off")
                       ->sceneObject()
                       ->addComponent<ComponentSpeech>();
    speech->speechOn = Resources::sprite("speech_on");
    speech->speechOff = Resources::sprite("speech_off");

    // The switches end at 88 + 2 * ROW + GAP; another gap and 8 units separate them from the
    // buttons below.
    float y = 88 + 2 * ROW + 2 * Style::GAP + 8;
    Button* language = DialogFrame::button(p, "ButtonLanguage", {IN, y, CW, ROW}, "language");
    Button* reset = DialogFrame::button(p, "ButtonReset", {IN, y + ROW + Style::GAP, CW, ROW},
                                        "settings_reset");
    Button* closeButton =
        DialogFrame::button(p, "ButtonClose", {IN, H - IN - ROW, CW, ROW}, "close");
    auto* dialog = d.body->addComponent<DialogSettings>();
    dialog->buttonLanguage = language;
    dialog->buttonReset = reset;
    dialog->buttonClose = closeButton;
    // Must come after the three assignments: wire() skips an unset button, which would then get no
    // listener.
    dialog->wire();
    return dialog;
}
