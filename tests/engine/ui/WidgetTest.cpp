/*
 * Builds small widget trees on canvases, sends pointer events through UiEvents and checks which
 * button reacts and in which state it ends. The helpers give each button an image, a click counter
 * and a label child, so a press has to travel from the label up to its button. The last test
 * checks objects made from a registered template.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {
class WidgetTest : public EngineFixture {
  protected:
    SceneObject* canvas(int order) {
        SceneObject* c = rt().createObject("Canvas" + std::to_string(order));
        c->addComponent<Canvas>()->sortOrder = order;
        c->setRect(0, 0, 540, 960);
        return c;
    }
    // The listener keeps the clicks pointer, so the counter must outlive the button. The label
    // covers the whole button.
    Button* button(SceneObject* parent, const std::string& name, RectF r, int* clicks) {
        SceneObject* b = parent->createChild(name);
        b->setRect(r.x, r.y, r.w, r.h);
        b->addComponent<Image>();
        auto* btn = b->addComponent<Button>();
        btn->addListener([clicks] { ++*clicks; });
        SceneObject* label = b->createChild("Text");
        label->setRect(0, 0, r.w, r.h);
        label->addComponent<Text>()->text = name;
        return btn;
    }
};
} // namespace

TEST_F(WidgetTest, PointerGoesToTheTopmostWidgetAndBubblesFromItsLabel) {
    int under = 0, over = 0;
    SceneObject* low = canvas(0);
    SceneObject* high = canvas(5);
    // The rectangles overlap: this one spans x 100 to 300 and y 100 to 200, the other x 150 to 350
    // and y 120 to 220. So (160,130) lies in both and (110,110) in this one alone.
    button(low, "Under", {100, 100, 200, 100}, &under);
    Button* top = button(high, "Over", {150, 120, 200, 100}, &over);
    UiEvents::pointerDown({160, 130});
    UiEvents::pointerUp({160, 130});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    UiEvents::pointerDown({110, 110}); // only the lower button is there
    UiEvents::pointerUp({110, 110});
    EXPECT_EQ(under, 1);

    // A press that ends elsewhere is no click; a locked button still blocks the one below.
    UiEvents::pointerDown({160, 130});
    UiEvents::pointerUp({500, 900});
    EXPECT_EQ(over, 1);
    top->setInteractable(false);
    EXPECT_EQ(top->state(), Button::State::Disabled);
    // The disabled button is still returned as the object that took the tap, though neither
    // counter moves.
    EXPECT_EQ(UiEvents::tap(top->sceneObject()), top->sceneObject());
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    // The button is enabled again before the click, so the count stays at 1 because the listener
    // is gone and not because of the lock.
    top->removeAllListeners();
    top->setInteractable(true);
    top->click();
    EXPECT_EQ(over, 1);
}

TEST_F(WidgetTest, ButtonStatesAndFillAmountClamp) {
    int n = 0;
    Button* b = button(canvas(0), "B", {0, 0, 100, 100}, &n);
    b->colors.highlighted = Color::rgb(10, 20, 30);
    b->colors.pressed = Color::rgb(1, 2, 3);
    UiEvents::pointerMove({50, 50});
    EXPECT_EQ(b->state(), Button::State::Highlighted);
    EXPECT_EQ(b->tint(), Color::rgb(10, 20, 30));
    UiEvents::pointerDown({50, 50});
    EXPECT_EQ(b->state(), Button::State::Pressed);
    UiEvents::pointerUp({50, 50});
    UiEvents::pointerMove({300, 300});
    EXPECT_EQ(b->state(), Button::State::Normal);

    Image* img = b->getComponent<Image>();
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.f);
    img->setFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.f);
}

TEST_F(WidgetTest, TemplatesWakeWithTheirFieldsSet) {
    struct Reader : Component {
        std::string seen;
        // The Text is used without a null check, so the template has to add it before this runs.
        void onCreate() override { seen = sceneObject()->getComponent<Text>()->text; }
    };
    Resources::registerTemplate("CanvasToast", [](SceneObject& root) {
        auto* t = root.addComponent<Text>();
        t->text = "hello";
        root.addComponent<Reader>();
        root.setTag("Toast");
    });
    SceneObject* parent = canvas(0);
    SceneObject* toast = Resources::instantiate("CanvasToast", parent);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent(), parent);
    EXPECT_EQ(toast->getComponent<Reader>()->seen, "hello");
    EXPECT_EQ(rt().findWithTag("Toast"), toast);
}
