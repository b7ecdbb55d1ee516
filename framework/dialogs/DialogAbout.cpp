/*
 * Builds the about box and fills it in. build() lays out the named objects under the panel and
 * puts the component on the body; onCreate() finds those objects again by path and wires the OK
 * button; onEnable() writes the current texts and logo each time the body is shown. The object
 * names are the link between the two halves, so a name changed in build() must change in
 * onCreate() too.
 */
#include "DialogAbout.h"
#include "DialogFrame.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/i18n/TextScript.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"
#include "framework/util/Util.h"

namespace {
// Gives nullptr both when the path is missing and when the object lacks the component, so a
// changed layout leaves a reference empty and the later checks skip it.
template <typename T> T* at(SceneObject* root, const std::string& path) {
    SceneObject* o = root->findChild(path);
    return o ? o->getComponent<T>() : nullptr;
}
} // namespace

void DialogAbout::onCreate() {
    SceneObject* o = sceneObject();
    imageAppLogo = at<Image>(o, "ImageBackground/ImageAppLogo");
    textAppName = at<Text>(o, "ImageBackground/TextAppName");
    textVersion = at<Text>(o, "ImageBackground/TextVersion");
    textDeveloped = at<Text>(o, "ImageBackground/TextDeveloped");
    textAbout = at<Text>(o, "ImageBackground/TextAbout");
    buttonOK = at<Button>(o, "ImageBackground/ButtonOK");
    if (Button* ok = buttonOK.get()) {
        std::vector<TextScript*> scripts;
        ok->sceneObject()->getComponentsInChildren<TextScript>(scripts, true);
        if (!scripts.empty()) scripts.front()->setTagName("OK");
        // The listener holds a Ref and checks it on each click, so it does not rely on a raw
        // pointer to the body.
        Ref<SceneObject> body(o);
        ok->addListener([body] {
            if (SceneObject* b = body.get()) b->setActive(false);
        });
    }
}

void DialogAbout::onEnable() {
    if (Image* logo = imageAppLogo.get()) logo->sprite = Resources::sprite("ic_launcher");
    // Name, version and maker come from the build, in one place (Application).
    if (Text* t = textAppName.get()) t->text = Application::productName();
    if (Text* t = textVersion.get()) t->text = Application::version();
    if (Text* t = textDeveloped.get()) t->text = Application::companyName();
    if (Text* t = textAbout.get()) t->text = Util::textWithAppName("about_text");
}

DialogAbout* DialogAbout::build(SceneObject* container) {
    // CW is the width inside both margins: 440 - 2 * 28 = 384. HALF, 220, is the centre line the
    // caption and value rows meet at.
    constexpr float W = 440, H = 600, IN = 28, CW = W - 2 * IN, HALF = W / 2;
    DialogFrame::Parts d = DialogFrame::build(container, OBJECT_NAME, W, H);
    SceneObject* p = d.panel;
    UiKit::image(p, "ImageAppLogo", {(W - 120) / 2, 32, 120, 120}, "ic_launcher");
    DialogFrame::text(p, "TextAppName", {IN, 164, CW, 44}, "", 30, true);
    Text* about = DialogFrame::text(p, "TextAbout", {IN, 220, CW, 150}, "", Style::FONT_LABEL);
    about->minFontSize = Style::FONT_SMALL;
    // Caption and value side by side: "Version  1.0.0", "Made by  Zelvo Games".
    auto row = [&](const char* name, const char* tag, float y) {
        // The caption spans x 28 to 214 and the value 226 to 412, which leaves a 12-unit gap
        // around the centre. The caption's object gets the suffix "Label", so the plain name stays
        // with the value, the one onCreate() looks up.
        Text* cap = DialogFrame::text(p, std::string(name) + "Label", {IN, y, HALF - IN - 6, 36},
                                      tag, Style::FONT_LABEL);
        cap->alignment = Text::Align::Right;
        cap->wrap = false;
        Text* value = DialogFrame::text(p, name, {HALF + 6, y, HALF - IN - 6, 36}, "",
                                        Style::FONT_LABEL, true);
        value->alignment = Text::Align::Left;
        value->wrap = false;
    };
    row("TextVersion", "version", 390);
    row("TextDeveloped", "made_by", 434);
    DialogFrame::button(p, "ButtonOK", {IN, H - IN - Style::TOUCH_HEIGHT, CW, Style::TOUCH_HEIGHT},
                        "OK");
    // Added last, when all the children that onCreate() searches for exist.
    return d.body->addComponent<DialogAbout>();
}
