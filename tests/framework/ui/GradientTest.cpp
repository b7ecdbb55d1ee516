// Gradient: the blend over a mesh's vertices, its direction, offset and truncation.
#include "framework/ui/Gradient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {
class GradientTest : public EngineFixture {
  protected:
    // The component is added after the load, so the tests set its fields on a live object that
    // already has an Image and a Canvas above it.
    Gradient* gradient() {
        rt().registerScene("G", [](Runtime& r) {
            SceneObject* c = r.createObject("Canvas");
            c->addComponent<Canvas>();
            c->createChild("Bg")->addComponent<Image>();
        });
        rt().loadSceneNow("G");
        return rt().find("Canvas/Bg")->addComponent<Gradient>();
    }
    // A column of vertices from y = 0 (bottom) to y = 100 (top) at x = 0 and x = 40.
    static std::vector<UIVertex> column() {
        // Gives ten vertices, the first at (0, 0). Their colour 9, 9, 9, 9 is no case's start, end
        // or expected colour, so a vertex the gradient skipped stands out.
        std::vector<UIVertex> v;
        for (float y : {0.f, 25.f, 50.f, 75.f, 100.f})
            for (float x : {0.f, 40.f})
                v.push_back({{x, y}, {9, 9, 9, 9}});
        return v;
    }
};

TEST_F(GradientTest, BlendsEachVertexByItsPlaceBetweenTheEnds) {
    struct Case {
        const char* what;
        Gradient::Type type;
        float offset;
        Color32 start, end;
        Vec2 at;
        Color32 want;
    };
    const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The expected colours follow from a place between 0 and 1 along the axis, minus the offset,
    // held within 0 and 1. Vertical runs from the end colour at the bottom to the start colour at
    // the top: a quarter up gives 255 x 0.25 = 63.75, cut to 63. With offset 0.5 the top has 1 -
    // 0.5 = 0.5, so 127, and the middle has 0, so black. Horizontal runs from start to end: offset
    // -0.5 puts the left edge at 0 + 0.5, again 127.
    const Case cases[] = {
        {"vertical: top is the start colour",
         Gradient::Type::Vertical,
         0,
         white,
         black,
         {0, 100},
         white},
        {"vertical: bottom is the end colour",
         Gradient::Type::Vertical,
         0,
         white,
         black,
         {0, 0},
         black},
        {"vertical: a quarter up",
         Gradient::Type::Vertical,
         0,
         white,
         black,
         {0, 25},
         {63, 63, 63, 255}},
        {"offset 0.5: the lower half is black",
         Gradient::Type::Vertical,
         0.5f,
         white,
         black,
         {0, 50},
         black},
        {"offset 0.5: the top is cut, 127.5 truncated",
         Gradient::Type::Vertical,
         0.5f,
         white,
         black,
         {0, 100},
         {127, 127, 127, 255}},
        {"horizontal: left is the start colour",
         Gradient::Type::Horizontal,
         0,
         {10, 20, 30, 40},
         {250, 200, 100, 0},
         {0, 50},
         {10, 20, 30, 40}},
        {"horizontal: right is the end colour",
         Gradient::Type::Horizontal,
         0,
         {10, 20, 30, 40},
         {250, 200, 100, 0},
         {40, 0},
         {250, 200, 100, 0}},
        {"a negative offset reaches the end early",
         Gradient::Type::Horizontal,
         -0.5f,
         white,
         black,
         {0, 0},
         {127, 127, 127, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        Gradient* g = gradient();
        g->GradientType = c.type;
        g->Offset = c.offset;
        g->StartColor = c.start;
        g->EndColor = c.end;
        auto v = column();
        g->ModifyVertices(v);
        // Without this flag, a case whose point is not one of the column's vertices would pass
        // with nothing compared.
        bool found = false;
        for (const UIVertex& u : v)
            if (u.position == c.at) {
                found = true;
                EXPECT_EQ(u.color, c.want) << int(u.color.r) << "," << int(u.color.g) << ","
                                           << int(u.color.b) << "," << int(u.color.a);
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(GradientTest, TheMeshStepRefillsTheMeshAsATriangleStream) {
    Gradient* g = gradient();
    VertexHelper vh;
    const Color32 grey{128, 128, 128, 255};
    vh.addQuad({{{0, 0}, grey}, {{0, 50}, grey}, {{80, 50}, grey}, {{80, 0}, grey}});
    g->modifyMesh(vh);
    std::vector<UIVertex> stream;
    vh.getUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // The quad went in as four shared corners; the refilled mesh holds two separate triangles of
    // three vertices, so two corners appear twice.
    EXPECT_EQ(vh.currentVertCount(), 6);
    // The quad has vertices at y = 0 and y = 50 alone, so each gets a pure end of the default
    // white to black blend and no grey is left.
    for (const UIVertex& u : stream)
        EXPECT_EQ(u.color.r, u.position.y > 0 ? 255 : 0);
}

TEST_F(GradientTest, AnInactiveGradientOrAFlatMeshChangesNothingOrStaysInRange) {
    Gradient* g = gradient();
    auto v = column();
    // Disabling has to work even for a direct call to ModifyVertices, so the column keeps its
    // marker colour.
    g->setEnabled(false);
    g->ModifyVertices(v);
    EXPECT_EQ(v.front().color, (Color32{9, 9, 9, 9}));
    g->setEnabled(true);
    // Every vertex at one height: no division by zero, every vertex at the end colour.
    std::vector<UIVertex> flat{{{0, 5}, {}}, {{10, 5}, {}}, {{20, 5}, {}}};
    g->ModifyVertices(flat);
    for (const UIVertex& u : flat)
        EXPECT_EQ(u.color, (Color32{0, 0, 0, 255}));
    // An empty list has no lowest or highest vertex to measure, and it must come back empty.
    std::vector<UIVertex> none;
    g->ModifyVertices(none);
    EXPECT_TRUE(none.empty());
}
} // namespace
