/*
 * Builds the game's interface objects in code, so that scenes share one way of making them. The
 * helpers stack: node() makes a placed child, the image, card and text helpers put a graphic on
 * it, and the button and label helpers build on those. screen() sets up a whole scene with canvas,
 * background and camera, while overlay() makes only a canvas. Child rectangles are relative to
 * their parent.
 */
#include "framework/ui/UiKit.h"
#include "engine/app/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "framework/coins/CoinsHelper.h"
#include "framework/i18n/TextScript.h"
#include "framework/ui/AspectUtility.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/ScreenShot.h"

namespace UiKit {
namespace {
Color32 color32(Color c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}
} // namespace

// Brings its own main camera, so a layer over an existing scene should come from overlay(), which
// makes none.
SceneObject* screen(Runtime& rt, const std::string& name, int sortOrder) {
    SceneObject* c = rt.createObject(name);
    c->setRect(0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT);
    c->addComponent<Canvas>()->sortOrder = sortOrder;
    c->addComponent<KeyboardFocus>();
    background(c);
    camera(rt);
    return c;
}

void background(SceneObject* canvas) {
    SceneObject* bg =
        node(canvas, "Background", {0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    auto* img = bg->addComponent<Image>();
    img->raycastTarget = false;
    // The image needs no colour of its own, since the gradient overwrites the colour of its
    // vertices.
    auto* gradient = bg->addComponent<Gradient>();
    gradient->GradientType = Gradient::Type::Vertical;
    gradient->StartColor = color32(Style::BACKGROUND_TOP);
    gradient->EndColor = color32(Style::BACKGROUND_BOTTOM);
}

Camera* camera(Runtime& rt) {
    SceneObject* o = rt.createObject("Main Camera");
    o->setTag(Camera::MAIN_TAG);
    auto* cam = o->addComponent<Camera>();
    cam->backgroundColor = Style::BACKGROUND_BORDER;
    // The canvas is portrait: any other screen shape gets a border, never a stretch.
    auto* aspect = o->addComponent<AspectUtility>();
    aspect->_wantedAspectRatio = Canvas::REFERENCE_WIDTH / Canvas::REFERENCE_HEIGHT;
    aspect->colorFons = Style::BACKGROUND_BORDER;
    o->addComponent<ScreenShot>();
    return cam;
}

SceneObject* overlay(Runtime& rt, const std::string& name, int order, bool modal) {
    SceneObject* root = rt.createObject(name);
    root->setRect(0, 0, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = order;
    canvas->modal = modal;
    return root;
}

SceneObject* node(SceneObject* parent, const std::string& name, RectF r) {
    SceneObject* o = parent->createChild(name);
    o->setRect(r.x, r.y, r.w, r.h);
    return o;
}

Image* image(SceneObject* parent, const std::string& name, RectF r, const std::string& sprite,
             Color tint) {
    return imageOn(node(parent, name, r), sprite, tint);
}

// For decoration only: with raycastTarget off the picture takes no presses, so one laid on a
// button doesn't get in its way.
Image* imageOn(SceneObject* o, const std::string& sprite, Color tint) {
    auto* img = o->addComponent<Image>();
    img->sprite = Resources::sprite(sprite);
    img->color = tint;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// Leaves raycastTarget as it is, unlike imageOn(), since button() uses a card as its pressable
// surface.
Image* cardOn(SceneObject* o, Color color, float radius) {
    auto* img = o->addComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->type = Image::Type::Sliced;
    return img;
}

Image* card(SceneObject* parent, const std::string& name, RectF r, Color color, float radius) {
    return cardOn(node(parent, name, r), color, radius);
}

Text* text(SceneObject* parent, const std::string& name, RectF r, const std::string& content,
           int size, Color color, Text::Align align, bool bold) {
    auto* t = node(parent, name, r)->addComponent<Text>();
    t->text = content;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    return t;
}

Text* label(SceneObject* parent, const std::string& name, RectF r, const std::string& tag, int size,
            Color color, Text::Align align, bool bold) {
    Text* t = text(parent, name, r, "", size, color, align, bold);
    // The text starts empty; its tag is handed to TextScript rather than translated here.
    t->sceneObject()->addComponent<TextScript>()->tagName = tag;
    return t;
}

Button* button(SceneObject* parent, const std::string& name, RectF r, Color color, float radius) {
    Image* bg = card(parent, name, r, color, radius);
    SceneObject* o = bg->sceneObject();
    auto* b = o->addComponent<Button>();
    b->targetGraphic = bg;
    b->colors.disabled = Color::white(); // the answer looks set their own colours
    // The child must keep the name "Text", by which caption() finds it. Its margins are 16 a side:
    // a button 200 wide leaves 168.
    text(o, "Text", {16, 0, r.w - 32, r.h}, "", Style::FONT_LABEL, Style::LABEL_DARK);
    return b;
}

// Null for a null button or one without a "Text" child, such as a fresh iconButton().
Text* caption(Button* b) {
    SceneObject* t = b ? b->sceneObject()->findChild("Text") : nullptr;
    return t ? t->getComponent<Text>() : nullptr;
}

Button* textButton(SceneObject* parent, const std::string& name, RectF r, Color color, float radius,
                   const std::string& content, int size, Color labelColor) {
    Button* b = button(parent, name, r, color, radius);
    // Undoes the white that button() sets, back to the default disabled tint.
    b->colors.disabled = ColorBlock{}.disabled; // only the answers keep their own looks
    // Not null here, as button() has just created the child.
    Text* t = caption(b);
    // Margins of 8 a side instead of 16 leave more room for a caption that doesn't wrap.
    t->sceneObject()->setRect(8, 0, r.w - 16, r.h);
    t->text = content;
    t->fontSize = size;
    t->color = labelColor;
    t->bold = true;
    t->wrap = false;
    return b;
}

Button* tagButton(SceneObject* parent, const std::string& name, RectF r, Color color, float radius,
                  const std::string& tag, int size, Color labelColor) {
    Button* b = textButton(parent, name, r, color, radius, "", size, labelColor);
    caption(b)->sceneObject()->addComponent<TextScript>()->tagName = tag;
    return b;
}

Button* iconButton(SceneObject* parent, const std::string& name, RectF r,
                   const std::string& sprite) {
    SceneObject* o = node(parent, name, r);
    // Not made with imageOn(), which turns raycastTarget off: this picture is the button's own
    // surface.
    auto* img = o->addComponent<Image>();
    img->sprite = Resources::sprite(sprite);
    img->preserveAspect = true;
    auto* b = o->addComponent<Button>();
    b->targetGraphic = img;
    return b;
}

CoinsHelper* coinCounter(SceneObject* parent, const std::string& name, RectF r, Color cardColor,
                         Color labelColor, int fontSize) {
    constexpr float COIN = 40;
    // A radius of half the height rounds the ends into a pill.
    Image* bg = card(parent, name, r, cardColor, r.h / 2);
    SceneObject* o = bg->sceneObject();
    // Centres the coin in height and leaves the same gap at its left: a height of 60 gives 10, so
    // the text starts at 58. A height under 40 makes this negative and the coin sticks out of the
    // card.
    const float inset = (r.h - COIN) / 2;
    image(o, "Coin", {inset, inset, COIN, COIN}, "coin");
    const float textX = inset + COIN + 8;
    Text* t = text(o, "TextCoins", {textX, 0, r.w - textX - inset, r.h}, "0", fontSize, labelColor,
                   Text::Align::Left, true);
    auto* helper = o->addComponent<CoinsHelper>();
    helper->TextCoins = t;
    return helper;
}

} // namespace UiKit
