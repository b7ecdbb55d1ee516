#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include <memory>
#include <optional>
#include <string>

class CoinGrant;
class SceneObject;
class Text;

// One flying coin: from where it is to the coin counter in a straight line, then one
// coin into the wallet and the coin is gone. Positions are rect centres in canvas
// units, so the coin lands in the middle of the counter whatever their sizes.
class CoinEffect : public Component {
  public:
    // The template every coin sequence instantiates: a coin picture with this component.
    static constexpr const char* TEMPLATE = "CoinEffect";
    // Registers TEMPLATE unless a scene already registered its own coin.
    static void registerTemplate();

    float timeTakenDuringLerp = 0.2f;
    bool isLerping = false;
    Vec2 _startPosition;
    // The target's centre when the flight started: a counter that moves later does
    // not change the course.
    Vec2 _endPosition;
    Ref<SceneObject> endGameObject;
    double _timeStartedLerping = 0;
    // The packet's label ("+" and the coins still in it), counted down as coins leave.
    Ref<Text> textDown;
    // The grant the coin belongs to, when it has one: the coin pays from it on arrival.
    // Without one it pays a coin of its own.
    std::shared_ptr<CoinGrant> grant;

    // Starts the flight and counts the label down. False when the label did not hold
    // a number: the coin still flies and pays, but whoever sends coins should stop.
    bool StartLerping();

    void onFixedStep() override;
    // A flight whose time is up by the frame's clock lands in that frame, not at the
    // next fixed step: the last coin of a gift arrives when its flight ends.
    void onUpdate() override;

    // "+10", " +3 ": the number left after removing every "+" and trimming; nothing
    // when that is not a whole decimal number.
    static std::optional<int> readLabel(const std::string& label);
    // Centre of obj in canvas units; moving obj there keeps its size.
    static Vec2 worldCentre(const SceneObject& obj);
    static void setWorldCentre(SceneObject& obj, Vec2 centre);

  private:
    // On the target, the coin paid, the coin gone.
    void land();
};
