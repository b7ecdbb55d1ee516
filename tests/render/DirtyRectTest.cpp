/*
 * Checks that redrawing just the changed parts of a frame gives the same picture as drawing it
 * whole, and that the redrawn area stays small. The set-up renders once, so later renders have a
 * frame to build on; each test then changes a widget, renders again and asks the renderer what it
 * redrew. The reference picture comes from a second renderer with no earlier frame. Changes to
 * drawing order or scale are the cases where the whole frame is redrawn.
 */
#include "render/RenderFixture.h"
#include <cstring>
#include <set>

namespace {
// A small scene of overlapping widgets; each case changes one thing, and the frame
// redrawn in part must equal the frame a renderer of its own draws from nothing.
class DirtyRectTest : public RenderFixture {
  protected:
    // Plain pointers into the scene, which owns the widgets; they let a case change one widget by
    // name.
    struct Widgets {
        Image *card = nullptr, *over = nullptr, *bar = nullptr;
        Text* text = nullptr;
        Button* button = nullptr;
        SceneObject* canvas = nullptr;
    } w;
    void SetUp() override {
        RenderFixture::SetUp();
        scene([this](SceneObject& canvas) {
            w.canvas = &canvas;
            w.card = box(canvas, "Card", {40, 100, 300, 200}, Color::white());
            w.card->cornerRadius = 24;
            // Half transparent and overlapping the card, so a partial redraw must paint the card
            // beneath it again or the blend comes out wrong.
            w.over = box(canvas, "Over", {200, 180, 200, 160}, Color{0.2f, 0.6f, 0.9f, 0.5f});
            w.text = label(canvas, "Text", {60, 120, 260, 60}, "Which planet?");
            w.bar = box(canvas, "Bar", {24, 600, 492, 14}, Color::rgb(255, 200, 60));
            w.bar->type = Image::Type::Filled;
            w.bar->fillMethod = Image::FillMethod::Horizontal;
            w.bar->setFillAmount(0.8f);
            // The button sits on the card's object, so its tint changes the card.
            w.button = w.card->sceneObject()->addComponent<Button>();
        });
        r.setCaptureFrames(false);
        // Without this first frame the next render would have nothing to compare with and would
        // draw everything.
        r.render(1);
    }
    bool sameAsFullRedraw() {
        FrameRenderer fresh;
        fresh.setCaptureFrames(false);
        fresh.render(1);
        Texture a = r.toTexture(), b = fresh.toTexture();
        // Compares all bytes, four to a pixel, with no tolerance: a single pixel off by one fails.
        return std::memcmp(a.at(0, 0), b.at(0, 0), size_t(a.width) * a.height * 4) == 0;
    }
    // Adds up the rectangles one by one, so an area covered by two of them counts twice.
    long dirtyArea() const {
        long n = 0;
        for (const SDL_Rect& d : r.lastDirty())
            n += long(d.w) * d.h;
        return n;
    }
    FrameRenderer r;
};
} // namespace

TEST_F(DirtyRectTest, EachChangeRedrawsItsOwnRectanglesAndMatchesAFullRedraw) {
    struct Case {
        const char* what;
        std::function<void(Widgets&)> change;
        long mostArea; // pixels redrawn at most
    };
    // Each limit is the widget's size plus a small margin: the 200 x 160 panel allows 204 x 162,
    // and the 492 x 14 bar 496 x 18. A move of 30 px may touch the old and the new place, hence
    // twice a width of 234. The tint allows 12 px on every side of the 300 x 200 card.
    const Case cases[] = {
        {"text", [](Widgets& w) { w.text->text = "Which moon?"; }, 62 * 264},
        {"colour", [](Widgets& w) { w.over->color = Color::rgb(200, 0, 0); }, 162 * 204},
        {"moved", [](Widgets& w) { w.over->sceneObject()->position.x += 30; }, 2 * 162 * 234},
        {"hidden", [](Widgets& w) { w.over->sceneObject()->setActive(false); }, 162 * 204},
        {"fill", [](Widgets& w) { w.bar->setFillAmount(0.5f); }, 18 * 496},
        // The button's tint, and the focus ring around it goes.
        {"tint", [](Widgets& w) { w.button->setInteractable(false); }, 224 * 324},
        {"added",
         [](Widgets& w) {
             box(*w.canvas, "New", {300, 700, 80, 80}, Color::rgb(0, 200, 0));
         },
         84 * 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The changes add up from row to row: "hidden" acts on the panel where "moved" left it.
        c.change(w);
        r.render(1);
        EXPECT_TRUE(r.lastRedrew());
        EXPECT_GT(dirtyArea(), 0);
        EXPECT_LE(dirtyArea(), c.mostArea);
        EXPECT_TRUE(sameAsFullRedraw());
        // A second render with no change must find nothing to do, which shows that the first one
        // took note of the new state.
        r.render(1);
        EXPECT_TRUE(r.lastDirty().empty()) << "nothing changed since";
    }
}

TEST_F(DirtyRectTest, AFillThatMovesLessThanAPixelRedrawsNothing) {
    // The edge at 24 + 393.6 px covers the pixels up to 417; 0.3 px more adds none.
    w.bar->setFillAmount(0.8f + 0.3f / 492);
    r.render(1);
    EXPECT_FALSE(r.lastRedrew());
    // 3 px more than the start puts the edge at 420.6, past whole pixels, and the bar is the one
    // graphic reported.
    w.bar->setFillAmount(0.8f + 3.0f / 492);
    r.render(1);
    EXPECT_EQ(r.lastChanged(), (std::vector<const Graphic*>{w.bar}));
}

TEST_F(DirtyRectTest, AChangedOrderOrAScaleRedrawsTheWholeFrame) {
    // Order decides what covers what, even where no widget changed its own look.
    w.card->sceneObject()->setAsLastSibling(); // now over the other widgets
    r.render(1);
    ASSERT_EQ(r.lastDirty().size(), 1u);
    EXPECT_EQ(dirtyArea(), 540L * 960);
    EXPECT_TRUE(sameAsFullRedraw());
    r.render(0.5f);
    // Half scale halves both sides, so the full frame is 270 x 480.
    EXPECT_EQ(dirtyArea(), 270L * 480);
}
