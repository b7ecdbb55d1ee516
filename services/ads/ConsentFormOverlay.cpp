/*
 * Builds a full-screen question with two answer buttons and hands the player's choice to one
 * callback. The tree is assembled under an inactive root, marked to survive scene loads and only
 * then activated, so nothing half-built runs. A tap on either button ends in answer(), which
 * reports the choice and takes the whole tree down.
 */
#include "ConsentFormOverlay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

ConsentFormOverlay* ConsentFormOverlay::open(const AdStandInSettings& s,
                                             std::function<void(bool)> onAnswer) {
    Runtime& rt = Runtime::instance();
    SceneObject* root = UiKit::overlay(rt, "ConsentCanvas", Style::ORDER_CONSENT, true);
    root->setActive(false); // wakes once fully built
    root->setTag(TAG);
    auto* form = root->addComponent<ConsentFormOverlay>();
    form->onAnswer = std::move(onAnswer);

    // The backdrop catches every tap: the game waits for the answer.
    UiKit::card(root, "Backdrop", {0, 0, 540, 960}, Style::BACKGROUND_TOP, 0);
    SceneObject* card =
        UiKit::card(root, "Card", {40, 160, 460, 640}, Style::CARD, 24)->sceneObject();
    UiKit::image(card, "Icon", {182, 32, 96, 96}, "ic_launcher");
    UiKit::text(card, "Title", {24, 140, 412, 48}, s.text("consent_title", "Your privacy"),
                Style::FONT_QUESTION, Style::LABEL_DARK, Text::Align::Center, true);
    UiKit::text(card, "Text", {24, 196, 412, 228},
                s.text("consent_text", "May we show you personalised ads?"), Style::FONT_LABEL,
                Style::LABEL_DETAIL);
    // Both answers alike in size and colour: neither is the easy way out.
    Ref<ConsentFormOverlay> self(form);
    struct Choice {
        const char* name;
        const char* tag;
        const char* fallback;
        bool accepted;
        float y;
    } choices[] = {{"ButtonAccept", "consent_accept", "Accept", true, 448},
                   {"ButtonRefuse", "consent_refuse", "Refuse", false, 544}};
    for (const Choice& c : choices) {
        Button* b =
            UiKit::textButton(card, c.name, {24, c.y, 412, 72}, Style::THEME_GEOGRAPHY, 36,
                              s.text(c.tag, c.fallback), Style::FONT_ANSWER, Style::LABEL_LIGHT);
        // Copied out of the loop's reference: choices is a local of open() and is gone by the time
        // a tap runs the listener.
        bool accepted = c.accepted;
        b->addListener([self, accepted] {
            if (auto* f = self.get()) f->answer(accepted);
        });
    }
    rt.keepOnLoad(root);
    root->setActive(true);
    return form;
}

// The flag is set before the callback runs, so a second tap, or a callback that calls back in
// here, returns at once and onAnswer runs at most once. Destroying the scene object comes last,
// after the form's members have been used.
void ConsentFormOverlay::answer(bool accepted) {
    if (answered_) return;
    answered_ = true;
    if (onAnswer) onAnswer(accepted);
    if (sceneObject()) Runtime::instance().destroy(sceneObject());
}
