#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include <cstdint>
#include <functional>

class Button;
class Runtime;
class SceneObject;

// The overflow menu: a panel of six entries (share, rate, e-mail to support, more games,
// about, choose language) that slides (isMoviment) or jumps between its closed and open
// positions. Every entry closes the menu, then does its work. A control of the scene is
// bound to MovePanel() to open it.
//
// Positions are local y values that grow upwards, as the menu's layout gives them
// (closed UpPosY 55, open downPosY -725); the canvas y of the panel's top is
// anchorY - y.
class ButtonDropdown : public Component {
  public:
    static constexpr const char* OBJECT_NAME = "Menu";

    Ref<SceneObject> panelDropdown;
    bool isMoviment = false;
    int32_t downPosY = -725;
    int32_t UpPosY = 55;
    // Canvas y of local y 0: the open panel's top sits just under the top bar.
    float anchorY = -629;

    // Opens the language picker; the picker registers it. Without one the menu opens
    // the "Body" of the scene object "DialogChangeLanguage" when there is one.
    static inline std::function<void()> languagePicker;

    void MovePanel();
    void closeMenu();
    // The menu is open (the maker's isOpen is true while it is closed).
    bool isMenuOpen() const { return !isOpen; }
    // The panel's local position (y upwards).
    Vec2 panelPosition() const;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFixedStep() override;
    void onUpdate() override;
    void onLateUpdate() override;

    // The critically damped smoothing step of the slide (maximum speed, elapsed time).
    static Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime,
                           float maxSpeed, float deltaTime);

    // Builds the menu (a root of the scene) with its six entries; `opener` is bound to
    // MovePanel().
    static ButtonDropdown* build(Runtime& rt, Button* opener);

    static void resetForTests() { languagePicker = nullptr; }

  private:
    Sequence iMove(float waitTime);
    void place(Vec2 p);
    // What follows the state: the shade, the back key and whether anything is drawn.
    void refresh();
    static void openAbout();
    static void openLanguage();

    bool isOpen = true;
    Vec2 upPos;
    Vec2 downPos;
    float delay = 0;
    bool move = false;
    float smoothTime = 0.1f;
    Vec2 velocity{0, 0};
    Ref<Button> ButtonShare, ButtonRate, ButtonSendMail, ButtonMyAPPs, ButtonAbout, ButtonLanguage;
    bool closing_ = false;
    Vec2 local_; // the panel's local position, kept here so the slide loses no precision
};
