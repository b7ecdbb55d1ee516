/*
 * Pairs the grid's buttons with a fixed language list by index and turns a tap into a change of
 * interface language. onEnable() collects the buttons and hooks them up; a tap goes to
 * setButtonAction(), which stores the language through Idioma and then updates the tints, the
 * speech and the flag. The current language is read from Idioma each time, so no copy is kept
 * here.
 */
#include "framework/i18n/DialogChangeLanguage.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/i18n/Idioma.h"
#include "framework/log/Logs.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "framework/util/ColorUtil.h"

DialogChangeLanguage::DialogChangeLanguage() {
    // The order counts: entry k belongs to button k of the grid and to banderas[k], so "en" at
    // index 1 uses the second button and the second flag.
    idiomes = {{"es", "Español"},
               {"en", "English"},
               {"fr", "Français"},
               {"it", "Italiano"},
               {"de", "Deutsch"},
               {"pt", "Portugues"},
               // The first letter is a Latin capital P.
               {"ru", "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
               {"hu", "Magyar"},
               {"ca", "Català"},
               {"ro", "Românesc"},
               {"pl", "Polski"},
               {"nl", "Nederlands"},
               {"th", "ไทย"},
               {"no", "Norsk"}};
}

void DialogChangeLanguage::onEnable() {
    buttons.clear();
    // The body is hidden until shown, so the grid's buttons are taken hidden or not.
    if (SceneObject* grid = gridLayout.get()) grid->getComponentsInChildren<Button>(buttons, true);
    setFlag();
    Ref<DialogChangeLanguage> self(this);
    if (Button* b = ButtonLanguage.get())
        b->addListener([self] {
            if (DialogChangeLanguage* d = self.get()) d->showDialog();
        });
    for (size_t i = 0; i < buttons.size() && i < idiomes.size(); ++i) {
        std::string id = idiomes[i].idiomaID;
        // The listener holds a Ref and its own copy of the code, so it does nothing once the
        // dialog is gone.
        buttons[i]->addListener([self, id] {
            if (DialogChangeLanguage* d = self.get()) d->setButtonAction(id);
        });
    }
}

SceneObject* DialogChangeLanguage::body() const {
    // Two levels up from the grid; null when the grid or either level is missing, so callers must
    // check.
    SceneObject* grid = gridLayout.get();
    return grid && grid->parent() ? grid->parent()->parent() : nullptr;
}

void DialogChangeLanguage::showDialog() {
    if (SceneObject* b = body()) b->setActive(true);
    setButtonsColor();
}

void DialogChangeLanguage::onLateUpdate() {
    SceneObject* b = body();
    if (b && b->activeSelf() && Input::getKeyDown(Key::Escape)) b->setActive(false);
}

void DialogChangeLanguage::setFlag() {
    const std::string current = Idioma::getIdioma();
    for (size_t k = 0; k < idiomes.size(); ++k) {
        if (idiomes[k].idiomaID != current) continue;
        if (Text* t = textIdioma.get()) t->text = idiomes[k].idiomaText;
        if (Button* b = ButtonLanguage.get())
            if (Image* img = b->getComponent<Image>(); img && k < banderas.size())
                img->sprite = banderas[k];
    }
}

void DialogChangeLanguage::setButtonAction(const std::string& idioma) {
    // Must come first: the tints, the log line and the flag below all read the stored code back.
    Idioma::changeLanguageStatic(idioma);
    setButtonsColor();
    TextToSpeechZelvo::instance()->inicializeSpeaker();
    Logs::info("changeIdioma() " + Idioma::getIdioma());
    setFlag();
}

void DialogChangeLanguage::setButtonsColor() {
    for (size_t i = 0; i < buttons.size() && i < idiomes.size(); ++i)
        setButtonColor(*buttons[i], idiomes[i].idiomaID);
}

void DialogChangeLanguage::setButtonColor(Button& b, const std::string& idioma) {
    ColorUtil::setColorToButton(
        idioma == Idioma::getIdioma() ? colorActualLanguage : Color{1, 1, 1, 1}, b);
}
