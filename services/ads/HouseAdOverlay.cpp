#include "HouseAdOverlay.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/Style.h"

namespace {
Text* addText(SceneObject* parent, const std::string& name, float x, float y, float w, float h,
              const std::string& s, int size, Color c, bool bold = false) {
    SceneObject* o = parent->createChild(name);
    o->setRect(x, y, w, h);
    auto* t = o->addComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    return t;
}

Button* addButton(SceneObject* parent, const std::string& name, float x, float y, float w, float h,
                  Color bg, const std::string& label, Color fg) {
    SceneObject* o = parent->createChild(name);
    o->setRect(x, y, w, h);
    auto* img = o->addComponent<Image>();
    img->color = bg;
    img->cornerRadius = h / 2;
    auto* b = o->addComponent<Button>();
    addText(o, "Text", 0, 0, w, h, label, 24, fg, true);
    return b;
}
} // namespace

HouseAdOverlay* HouseAdOverlay::open(const AdStandInSettings& s, const std::string& network,
                                     std::function<void()> onClosed,
                                     std::function<void()> onClicked) {
    Runtime& rt = Runtime::instance();
    SceneObject* root = rt.createObject("HouseAdCanvas");
    root->setActive(false); // wakes once fully built
    root->setTag(TAG);
    root->setRect(0, 0, 540, 960);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = SORT_ORDER;
    canvas->modal = true;
    auto* overlay = root->addComponent<HouseAdOverlay>();
    overlay->closeDelay = s.closeDelaySeconds;
    overlay->onClosed = std::move(onClosed);
    overlay->onClicked = std::move(onClicked);
    overlay->clickUrl = s.clickUrl;

    SceneObject* backdrop = root->createChild("Backdrop");
    backdrop->setRect(0, 0, 540, 960);
    backdrop->addComponent<Image>()->color = Style::BACKGROUND_TOP; // catches every tap

    SceneObject* card = root->createChild("Card");
    card->setRect(40, 200, 460, 520);
    auto* cardImg = card->addComponent<Image>();
    cardImg->color = Color::white();
    cardImg->cornerRadius = 24;
    addText(card, "Title", 24, 40, 412, 80, s.text("ad_house_title", "More games for you"), 30,
            Style::LABEL_DARK, true);
    addText(card, "Text", 24, 140, 412, 160,
            s.text("ad_house_text", "Discover our other free games and keep the fun going!"), 24,
            Style::LABEL_DARK);
    addText(card, "Maker", 24, 300, 412, 40, "Zelvo Games", 20, Style::THEME_ALL, true);
    addText(card, "Network", 24, 470, 412, 30, network, 16, Color::rgb(0x8A, 0x90, 0x9C));
    Button* see = addButton(card, "ButtonSeeGames", 80, 360, 300, 72, Style::ANSWER_CORRECT,
                            s.text("my_apps", "More games"), Color::white());
    Ref<HouseAdOverlay> self(overlay);
    see->addListener([self] {
        if (auto* o = self.get()) o->click();
    });

    Button* close =
        addButton(root, "ButtonClose", 396, 40, 120, 64, Color::rgb(0xFF, 0xFF, 0xFF, 230),
                  s.text("ad_close", "Close"), Style::LABEL_DARK);
    close->addListener([self] {
        if (auto* o = self.get()) o->close();
    });
    close->sceneObject()->setActive(false);
    overlay->closeButton = close->sceneObject();

    overlay->savedScale_ = rt.clock().timeScale();
    rt.clock().setTimeScale(0);
    rt.keepOnLoad(root);
    root->setActive(true);
    return overlay;
}

void HouseAdOverlay::onUpdate() {
    shownFor_ += Runtime::instance().clock().unscaledDeltaTime();
    SceneObject* c = closeButton.get();
    if (c && !c->activeSelf() && shownFor_ >= closeDelay) c->setActive(true);
}

void HouseAdOverlay::click() {
    if (onClicked) onClicked();
    if (!clickUrl.empty()) Application::openURL(clickUrl);
}

void HouseAdOverlay::close() {
    finish();
    if (sceneObject()) Runtime::instance().destroy(sceneObject());
}

void HouseAdOverlay::onDestroy() {
    finish();
}

void HouseAdOverlay::finish() {
    if (finished_) return;
    finished_ = true;
    Runtime::instance().clock().setTimeScale(savedScale_);
    if (onClosed) onClosed();
}
