/*
 * Puts the language flag and the speech switch on the top bar and builds the language picker as a
 * separate overlay. The DialogChangeLanguage component sits on a holder of its own, apart from the
 * overlay, so hiding the picker leaves the component active. The dialog supplies the list of
 * languages, and the builder hands back the grid, the text line and the flag sprites through its
 * fields. The overflow menu reaches the same dialog through a static callback.
 */
#include "LanguageSlots.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/i18n/DialogChangeLanguage.h"
#include "framework/i18n/Idioma.h"
#include "framework/menu/ButtonDropdown.h"
#include "framework/tts/ComponentSpeech.h"
#include "framework/tts/TextToSpeechZelvo.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

namespace {
constexpr float CARD_W = 492, CARD_H = 720;
constexpr float CELL_W = 222, CELL_H = 64, CELL_GAP_X = 16, CELL_GAP_Y = 10;
constexpr float GRID_Y = 104;
// Seven rows of two cells hold up to 14 languages: 7 * 64 + 6 * 10 = 508, so the grid ends at 104
// + 508 = 612, above the close button at 720 - 24 - 64 = 632. A fifteenth language needs a new
// layout, as its cell would span 622 to 686.
constexpr float GRID_H = 7 * CELL_H + 6 * CELL_GAP_Y;

// The picker's body: a dimmed full-screen overlay with the card, the grid of language
// buttons and the close button. Hidden until the flag is clicked.
SceneObject* buildPickerBody(Runtime& rt, DialogChangeLanguage* dialog) {
    SceneObject* body = UiKit::overlay(rt, "LanguagePicker", Style::ORDER_DIALOG, true);
    UiKit::cardOn(UiKit::node(body, "Dim", {0, 0, 540, 960}), Style::DIM, 0);
    Image* card = UiKit::card(body, "Card", {24, (960 - CARD_H) / 2, CARD_W, CARD_H}, Style::CARD);
    SceneObject* c = card->sceneObject();
    UiKit::label(c, "Title", {24, 20, CARD_W - 48, 40}, "choose_language", 26, Style::LABEL_DARK,
                 Text::Align::Center, true);
    dialog->textIdioma = UiKit::text(c, "TextIdioma", {24, 62, CARD_W - 48, 30}, "",
                                     Style::FONT_LABEL, Style::LABEL_DETAIL);

    SceneObject* grid = UiKit::node(
        c, "Grid",
        {(CARD_W - 2 * CELL_W - CELL_GAP_X) / 2, GRID_Y, 2 * CELL_W + CELL_GAP_X, GRID_H});
    const auto& langs = dialog->languages();
    for (size_t i = 0; i < langs.size(); ++i) {
        // Cells fill row by row: index 3 is column 1, row 1, so x = 222 + 16 = 238 and y = 64 + 10
        // = 74.
        float x = float(i % 2) * (CELL_W + CELL_GAP_X), y = float(i / 2) * (CELL_H + CELL_GAP_Y);
        Button* b = UiKit::button(grid, "ButtonLanguage_" + langs[i].idiomaID,
                                  {x, y, CELL_W, CELL_H}, Style::ROW, Style::ROW_RADIUS);
        UiKit::image(b->sceneObject(), "Flag", {14, (CELL_H - 36) / 2, 54, 36},
                     "flag_" + langs[i].idiomaID);
        Text* t = UiKit::caption(b);
        // The flag ends at 14 + 54 = 68, so the caption starts at 80 and its width of 222 - 92 =
        // 130 leaves 12 units free on the right.
        t->sceneObject()->setRect(80, 0, CELL_W - 92, CELL_H);
        t->text = langs[i].idiomaText;
        t->alignment = Text::Align::Left;
        t->bold = true;
        t->wrap = false;
        // One sprite is added per language in list order, so banderas[i] belongs to
        // languages()[i]; skipping an entry would shift the flags after it.
        dialog->banderas.push_back(Resources::sprite("flag_" + langs[i].idiomaID));
    }
    dialog->gridLayout = grid;

    Button* close = UiKit::tagButton(c, "ButtonClose", {24, CARD_H - 24 - 64, CARD_W - 48, 64},
                                     Style::THEME_GEOGRAPHY, Style::ROW_RADIUS, "close",
                                     Style::FONT_LABEL, Style::LABEL_LIGHT);
    Ref<SceneObject> bodyRef(body);
    close->addListener([bodyRef] {
        if (SceneObject* o = bodyRef.get()) o->setActive(false);
    });
    body->setActive(false);
    return body;
}
} // namespace

void buildLanguageSlots(Runtime& rt, SceneObject* canvas, SceneObject* topBar) {
    canvas->createChild("TextToSpeechZelvo")->addComponent<TextToSpeechZelvo>();

    Button* flag = UiKit::iconButton(topBar, "ButtonLanguage", {256, 24, 56, 56},
                                     "flag_" + Idioma::getIdioma());
    Button* speech = UiKit::iconButton(topBar, "ButtonSpeech", {324, 24, 56, 56}, "speech_off");
    auto* sw = speech->sceneObject()->addComponent<ComponentSpeech>();
    sw->speechOn = Resources::sprite("speech_on");
    sw->speechOff = Resources::sprite("speech_off");

    // The component's object is created first and stays active; it is filled before the
    // scene wakes, so its first enabling sees the grid and the flag button.
    SceneObject* holder = UiKit::node(canvas, DialogChangeLanguage::OBJECT_NAME, {0, 0, 0, 0});
    auto* dialog = holder->addComponent<DialogChangeLanguage>();
    dialog->ButtonLanguage = flag;
    dialog->colorActualLanguage = Style::GOLD;
    buildPickerBody(rt, dialog);
    // The overflow menu's "choose language" opens this scene's picker.
    ButtonDropdown::languagePicker = [] {
        // The dialog is looked up at each call instead of being captured, so the callback holds no
        // pointer into a scene that may be gone; without a dialog it does nothing.
        if (auto* d = Runtime::instance().findObjectOfType<DialogChangeLanguage>()) d->showDialog();
    };
}
