/*
 * Checks the sound button and the playback that obeys the same switch. A click flips the stored
 * number and the picture together, while Play() leaves the audio source alone as long as the
 * switch is off. Store and runtime are cleared between the click cases, so each button is built
 * from the stored value alone.
 */
#include "framework/sound/ComponentSo.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/FrameworkFixture.h"

namespace {

class SoundSwitchTest : public FrameworkFixture {
  protected:
    ComponentSo* soundButton() {
        loadScene("MainScene", [this](Runtime& r) {
            SceneObject* o = r.createObject("ButtonSound");
            o->addComponent<Image>();
            o->addComponent<Button>();
            auto* so = o->addComponent<ComponentSo>();
            // Both pictures are set in the scene builder, so the button has them before its first
            // frame.
            so->soOn = on;
            so->soOff = off;
        });
        frames(1);
        return rt().find("ButtonSound")->getComponent<ComponentSo>();
    }
    std::shared_ptr<Sprite> on = std::make_shared<Sprite>(Sprite{"sound_on", "", nullptr, 0});
    std::shared_ptr<Sprite> off = std::make_shared<Sprite>(Sprite{"sound_off", "", nullptr, 0});
};

TEST_F(SoundSwitchTest, ClicksFlipTheStoredSwitchAndThePicture) {
    // A click writes 0 or 1 according to the state shown, whatever was stored: 7 shows as off and
    // becomes 1.
    struct Case {
        std::optional<int> stored;
        const char* shownFirst;
        int afterClick;
        const char* shownAfter;
    } cases[] = {
        {std::nullopt, "sound_on", 0, "sound_off"}, // a fresh installation plays sounds
        {1, "sound_on", 0, "sound_off"},
        {0, "sound_off", 1, "sound_on"},
        {7, "sound_off", 1, "sound_on"}, // only 1 means on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // An absent key has to be tested apart from 0, so the store is emptied before each case.
        Prefs::deleteAll();
        if (c.stored) Prefs::setInt(ComponentSo::SO, *c.stored);
        Runtime::resetForTests();
        ComponentSo* so = soundButton();
        Image* img = so->getComponent<Image>();
        EXPECT_EQ(img->sprite->name, c.shownFirst);
        so->getComponent<Button>()->click();
        // The default of -1 makes a missing key differ from a stored 0.
        EXPECT_EQ(Prefs::getInt(ComponentSo::SO, -1), c.afterClick);
        EXPECT_EQ(img->sprite->name, c.shownAfter);
    }
}

TEST_F(SoundSwitchTest, PlayOnlyWhileOn) {
    auto* src = rt().createObject("Audio")->addComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>(AudioClip{"correct", ""});
    ComponentSo::saveSound(false);
    ComponentSo::Play(src, clip);
    EXPECT_EQ(src->clip, nullptr) << "the clip is left as it was";
    EXPECT_TRUE(Audio::silent()->played.empty());
    ComponentSo::saveSound(true);
    ComponentSo::Play(src, clip);
    EXPECT_EQ(src->clip, clip);
    EXPECT_EQ(Audio::silent()->played, std::vector<std::string>{"correct"});
}
} // namespace
