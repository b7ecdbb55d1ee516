/*
 * Builds the banner strip as a tree of UI objects under its own canvas and returns the component
 * that carries the tap callback. Everything happens in one pass of open: the canvas is made
 * inactive, the strip and its children are laid out from the given height, and both buttons are
 * wired to the same tap. The root is still inactive on return, so nothing shows until the caller
 * activates it.
 */
#include "HouseBannerOverlay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/Style.h"
#include "framework/ui/UiKit.h"

HouseBannerOverlay* HouseBannerOverlay::open(const AdStandInSettings& s, float h, bool top,
                                             std::function<void()> onTapped) {
    Runtime& rt = Runtime::instance();
    SceneObject* root = UiKit::overlay(rt, "HouseBannerCanvas", Style::ORDER_BANNER, false);
    root->setActive(false);
    root->setTag(TAG);
    auto* banner = root->addComponent<HouseBannerOverlay>();
    banner->onTapped = std::move(onTapped);

    const float w = Canvas::REFERENCE_WIDTH;
    // At the bottom, the strip's lower edge meets the canvas edge.
    const float y = top ? 0 : Canvas::REFERENCE_HEIGHT - h;
    // The whole strip is one button, as a banner is tapped anywhere.
    Button* strip = UiKit::button(root, "Strip", {0, y, w, h}, Style::CARD, 0);
    SceneObject* o = strip->sceneObject();
    // Must run before the strip gets its own "Text" child further down, which bears the same name.
    o->findChild("Text")->setActive(false);
    strip->colors = ColorBlock{};
    // A thin rule on the scene's side of the strip.
    UiKit::card(o, "Rule", {0, top ? h - 2 : 0, w, 2}, Style::ROW, 0)->raycastTarget = false;
    // With h = 100 the icon is 76 wide and textX is 100; the title then spans 212 to 380, clear of
    // the play button at 396.
    const float icon = h - 24;
    UiKit::card(o, "IconBack", {12, 12, icon, icon}, Style::THEME_ALL, 14)->raycastTarget = false;
    UiKit::image(o, "Icon", {16, 16, icon - 8, icon - 8}, "ic_launcher");
    const float textX = 12 + icon + 12;
    Image* badge = UiKit::card(o, "Badge", {textX, 6, 104, 28}, Style::GOLD, 14);
    badge->raycastTarget = false;
    UiKit::text(badge->sceneObject(), "Text", {4, 0, 96, 28}, s.text("ad_badge", "Ad"),
                Style::FONT_SMALL, Style::LABEL_DARK, Text::Align::Center, true);
    UiKit::text(o, "Title", {textX + 112, 4, 380 - textX - 112, 30}, "Zelvo Games",
                Style::FONT_LABEL, Style::LABEL_DARK, Text::Align::Left, true);
    UiKit::text(o, "Text", {textX, 36, 384 - textX, h - 38},
                s.text("ad_banner_text", "Free quiz and puzzle games"), Style::FONT_SMALL,
                Style::LABEL_DETAIL, Text::Align::Left);
    Button* play =
        UiKit::textButton(o, "ButtonPlay", {396, (h - 52) / 2, 132, 52}, Style::ANSWER_CORRECT, 26,
                          s.text("ad_banner_play", "Play"), Style::FONT_LABEL, Style::LABEL_LIGHT);
    // The listeners test this handle at each tap instead of holding a bare pointer.
    Ref<HouseBannerOverlay> self(banner);
    auto tap = [self] {
        if (auto* b = self.get(); b && b->onTapped) b->onTapped();
    };
    strip->addListener(tap);
    play->addListener(tap);
    rt.keepOnLoad(root);
    return banner;
}
