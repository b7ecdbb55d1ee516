/*
 * Builds dialogs in small scenes, runs frames and reads back their colours, scale and visibility.
 * In the fixture, build() loads a scene with one sample dialog and open() activates its Body and
 * runs a frame, after which the tests look at the result. Colours come from one component on the
 * dialogs' container, which a test can change between those two steps. The remaining tests run the
 * about box through a change of language and follow the Escape key through stacked dialogs to the
 * scene behind them.
 */
#include "framework/dialogs/DialogDefault.h"
#include "engine/app/Orientation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogAbout.h"
#include "framework/dialogs/DialogDefaultColors.h"
#include "framework/dialogs/DialogFrame.h"
#include "framework/scenes/BackButton.h"
#include "framework/ui/UiKit.h"
#include "support/FrameworkFixture.h"

// The shared dialog frame: colours from the container, the panel scaled to the screen.
namespace {
using DO = Orientation::DeviceOrientation;

class DialogDefaultTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Application::setPackageDataPath(MARLUNE_PACKAGE_DIR);
        // The captions are compared with English texts, so the language is fixed before a scene is
        // built.
        Idioma::saveIdioma("en");
    }
    // A scene with one dialog: a text, a button, and a grid button beside them.
    void build(bool defaultColours = true, bool autoScale = false) {
        // The flags are captured by copy, because the scene's builder is stored and may run after
        // build() has returned.
        rt().registerScene("DialogScene", [=](Runtime& r) {
            DialogFrame::Parts d =
                DialogFrame::build(DialogFrame::container(r), "Sample", 400, 300);
            // Both flags are set while the scene is being built, ahead of its first frame.
            d.frame->isDefaultColours = defaultColours;
            d.frame->isAutoScale = autoScale;
            DialogFrame::text(d.panel, "TextTitle", {20, 20, 360, 40}, "about_title", 24);
            DialogFrame::button(d.panel, "ButtonOK", {20, 200, 360, 64}, "OK");
            // A button one level below the panel, under a grid node. It gives the colour test
            // something that must keep its own look.
            SceneObject* grid = UiKit::node(d.panel, "GridLanguages", {20, 80, 360, 100});
            UiKit::tagButton(grid, "ButtonEn", {0, 0, 100, 64}, Style::ROW, 8, "lang_en", 20,
                             Style::LABEL_DARK);
        });
        rt().loadSceneNow("DialogScene");
        frames(1);
    }
    SceneObject* body() { return rt().find("Dialogs/Sample")->findChild("Body"); }
    SceneObject* panel() { return body()->findChild("ImageBackground"); }
    Button* button(const std::string& path) {
        return panel()->findChild(path)->getComponent<Button>();
    }
    Text* caption(const std::string& path) {
        return panel()->findChild(path + "/Text")->getComponent<Text>();
    }
    void open() {
        body()->setActive(true);
        frames(1);
    }
    // Returns a reference to the container's component, so a test can change a colour and have the
    // dialog pick it up.
    DialogDefaultColors& colours() {
        return *rt().find("Dialogs")->getComponent<DialogDefaultColors>();
    }
};

TEST_F(DialogDefaultTest, TheSharedColoursPaintEverythingButGridButtons) {
    build();
    // Changed after the build but before the dialog opens, so a match below shows that the colours
    // are taken from the container at that late point.
    colours().colorButtons = Color::rgb(10, 200, 30);
    open();
    const DialogDefaultColors& c = colours();
    EXPECT_EQ(body()->getComponent<Image>()->color, c.colorBackgroundTransparent);
    EXPECT_EQ(panel()->getComponent<Image>()->color, c.colorBackground);
    EXPECT_EQ(panel()->findChild("TextTitle")->getComponent<Text>()->color, c.colorTexts);
    EXPECT_EQ(button("ButtonOK")->colors.normal, c.colorButtons);
    EXPECT_EQ(caption("ButtonOK")->color, c.colorButtonsText);
    // The grid keeps its own look; its caption has the text colour.
    EXPECT_EQ(button("GridLanguages/ButtonEn")->colors.normal, ColorBlock{}.normal);
    EXPECT_EQ(caption("GridLanguages/ButtonEn")->color, c.colorTexts);
}

TEST_F(DialogDefaultTest, WithoutTheDefaultColoursNothingIsPaintedButTheScaleIsSet) {
    // A landscape size, for which the panel is expected at half scale. This shows that the scale
    // is set even though the painting is switched off.
    Screen::setSize(960, 540);
    build(false);
    open();
    EXPECT_EQ(panel()->getComponent<Image>()->color, Style::DIALOG_PANEL);
    EXPECT_EQ(button("ButtonOK")->colors.normal, Color::white());
    EXPECT_EQ(caption("ButtonOK")->color, Style::DIALOG_BUTTON_TEXT);
    // The scale left alone would be 1, so 0.5 proves that the component ran.
    EXPECT_EQ(panel()->scale, (Vec2{0.5f, 0.5f}));
}

// The panel's scale for the screen and the device, when the dialog is created and on the
// frames after, with and without auto scale.
TEST_F(DialogDefaultTest, ThePanelFollowsTheScreenAndTheTurnedDevice) {
    struct Case {
        const char* what;
        Vec2 screen;
        bool autoScale;
        DO device;
        float atCreation, afterTurning;
    };
    // A 960 x 540 screen gives 0.5 and a 540 x 960 one gives 1. Without auto scale a turned device
    // changes nothing. With it the device decides: landscape gives 0.5 even on a portrait screen,
    // portrait gives 1 even on a landscape one, and a device lying flat keeps the scale it had.
    const Case cases[] = {
        {"landscape screen", {960, 540}, false, DO::Unknown, 0.5f, 0.5f},
        {"portrait screen", {540, 960}, false, DO::LandscapeLeft, 1.f, 1.f},
        {"portrait, device turned, auto", {540, 960}, true, DO::LandscapeRight, 1.f, 0.5f},
        {"portrait, device flat, auto", {540, 960}, true, DO::FaceUp, 1.f, 1.f},
        {"landscape, device upright, auto", {960, 540}, true, DO::Portrait, 0.5f, 1.f},
        {"landscape, device landscape, auto", {960, 540}, true, DO::LandscapeLeft, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest sets the fixture up once per test, so the loop does it again by hand to start
        // each case from a new runtime.
        TearDown();
        SetUp();
        Screen::setSize(int(c.screen.x), int(c.screen.y));
        build(true, c.autoScale);
        open();
        EXPECT_EQ(panel()->scale.x, c.atCreation);
        Vec2 centre = panel()->worldRect().center();
        // The same centre is expected for both screen shapes, so these are canvas units and not
        // pixels.
        EXPECT_FLOAT_EQ(centre.x, 270);
        EXPECT_FLOAT_EQ(centre.y, 480);
        // Turned only after the first reading, so the open dialog has to notice the change by
        // itself on the next frame.
        Orientation::setDevice(c.device);
        frames(1);
        EXPECT_EQ(panel()->scale, (Vec2{c.afterTurning, c.afterTurning}));
        EXPECT_FLOAT_EQ(panel()->worldRect().center().y, 480) << "scaled about its centre";
    }
}

TEST_F(DialogDefaultTest, TheAboutBoxShowsTheBuildsNameVersionAndMakerAndClosesOnOk) {
    rt().registerScene("AboutScene",
                       [](Runtime& r) { DialogAbout::build(DialogFrame::container(r)); });
    rt().loadSceneNow("AboutScene");
    frames(1);
    SceneObject* b = rt().find("DialogAbout")->findChild("Body");
    b->setActive(true);
    frames(1);
    // Looks the text up anew on each call, so it also serves after the language change at the end.
    auto text = [&](const char* name) {
        return b->findChild(std::string("ImageBackground/") + name)->getComponent<Text>()->text;
    };
    EXPECT_EQ(text("TextAppName"), Application::productName());
    EXPECT_EQ(text("TextVersion"), MARLUNE_PROJECT_VERSION);
    EXPECT_EQ(text("TextDeveloped"), Application::companyName());
    EXPECT_EQ(text("TextVersionLabel"), "Version");
    EXPECT_EQ(text("ButtonOK/Text"), "OK");
    // The text in the language file carries #appname as a placeholder, which must have been
    // replaced.
    EXPECT_EQ(text("TextAbout").find("#appname"), std::string::npos);
    Image* logo = b->findChild("ImageBackground/ImageAppLogo")->getComponent<Image>();
    ASSERT_NE(logo->sprite, nullptr);
    EXPECT_EQ(logo->sprite->name, "ic_launcher");
    UiEvents::tap(b->findChild("ImageBackground/ButtonOK"));
    EXPECT_FALSE(b->activeSelf());
    // Changed while the box is closed: opening it again has to fetch its texts in the new
    // language.
    Idioma::changeLanguageStatic("es");
    b->setActive(true);
    frames(1);
    EXPECT_EQ(text("TextVersionLabel"), "Versión");
}

// Escape closes the dialog on top and nothing under it; the scene's own back key waits
// until no dialog is open.
TEST_F(DialogDefaultTest, EscapeClosesTheTopDialogBeforeTheSceneGoesBack) {
    // Upper is both built and activated after Lower, so it is the top one by either order.
    rt().registerScene("TwoDialogs", [](Runtime& r) {
        SceneObject* canvas = UiKit::screen(r, "Canvas");
        canvas->addComponent<BackButton>()->scene = "Elsewhere";
        SceneObject* c = DialogFrame::container(r);
        DialogFrame::build(c, "Lower", 400, 300);
        DialogFrame::build(c, "Upper", 300, 200);
    });
    rt().registerScene("Elsewhere", [](Runtime& r) { r.createObject("Nothing"); });
    rt().loadSceneNow("TwoDialogs");
    frames(1);
    SceneObject* lower = rt().find("Dialogs/Lower")->findChild("Body");
    SceneObject* upper = rt().find("Dialogs/Upper")->findChild("Body");
    lower->setActive(true);
    upper->setActive(true);
    frames(1);
    // One press is good for one dialog: if it were not used up, Lower would close in the same
    // frame.
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(upper->activeSelf());
    EXPECT_TRUE(lower->activeSelf());
    Input::press(Key::Escape);
    frames(1);
    EXPECT_FALSE(lower->activeSelf());
    EXPECT_EQ(rt().sceneName(), "TwoDialogs") << "the key that closed a dialog stays there";
    Input::press(Key::Escape);
    // Two frames here, which leaves one for the change of scene after the key is handled.
    frames(2);
    EXPECT_EQ(rt().sceneName(), "Elsewhere");
}
} // namespace
