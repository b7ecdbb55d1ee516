#include "support/EngineFixture.h"
#include <functional>
#include <string>
#include <vector>

// The update passes keep their list of components between frames; every change to the
// tree or to a component list between or during frames must show in the next pass.
namespace {
std::vector<std::string> updates;

class Named : public Component {
  public:
    explicit Named(std::string n, std::function<void()> act = nullptr)
        : name(std::move(n)), action(std::move(act)) {}
    std::string name;
    std::function<void()> action; // run on this component's next update, once
    void onUpdate() override {
        updates.push_back(name);
        if (auto act = std::move(action)) {
            action = nullptr;
            act();
        }
    }
};

using Names = std::vector<std::string>;

class UpdatePassTest : public EngineFixture {
  protected:
    Names frame() {
        updates.clear();
        rt().frame(1.0 / 60);
        return updates;
    }
};

TEST_F(UpdatePassTest, EachFrameFollowsTheTreeAsItIsNow) {
    SceneObject *a = nullptr, *b1 = nullptr, *b2 = nullptr, *c = nullptr;
    rt().registerScene("S", [&](Runtime& r) {
        a = r.createObject("a");
        a->addComponent<Named>("a");
        b1 = a->createChild("b1");
        b1->addComponent<Named>("b1");
        b2 = a->createChild("b2");
        b2->addComponent<Named>("b2");
        c = r.createObject("c");
        c->addComponent<Named>("c");
    });
    ASSERT_TRUE(rt().loadSceneNow("S"));
    EXPECT_EQ(frame(), (Names{"a", "b1", "b2", "c"}));
    EXPECT_EQ(frame(), (Names{"a", "b1", "b2", "c"})) << "nothing changed";

    b1->setAsLastSibling();
    EXPECT_EQ(frame(), (Names{"a", "b2", "b1", "c"}));
    c->setParent(b2);
    EXPECT_EQ(frame(), (Names{"a", "b2", "c", "b1"}));
    b2->setActive(false);
    EXPECT_EQ(frame(), (Names{"a", "b1"}));
    b2->setActive(true);
    b1->components().front()->setEnabled(false);
    EXPECT_EQ(frame(), (Names{"a", "b2", "c"}));

    // Created during a pass: called from the next pass on, in tree order.
    auto* first = static_cast<Named*>(a->components().front().get());
    first->action = [&] {
        a->createChild("d")->addComponent<Named>("d");
        a->addComponent<Named>("a+");
    };
    EXPECT_EQ(frame(), (Names{"a", "b2", "c"}));
    EXPECT_EQ(frame(), (Names{"a", "a+", "b2", "c", "d"}));

    // Destroyed during a pass by an earlier component: gone from the next frame, and a
    // component that destroyed itself and its object is never called again.
    first->action = [&] { rt().destroy(b2); };
    frame();
    EXPECT_EQ(frame(), (Names{"a", "a+", "d"}));
    auto* plus = static_cast<Named*>(a->components()[1].get());
    plus->action = [&] { rt().destroy(plus); };
    frame();
    EXPECT_EQ(frame(), (Names{"a", "d"}));
}
} // namespace
