#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include <optional>
#include <string>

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

    // Starts the flight and counts the label down. False when the label did not hold
    // a number: the coin still flies and pays, but whoever sends coins should stop.
    bool StartLerping();

    void onFixedStep() override;

    // "+10", " +3 ": the number left after removing every "+" and trimming; nothing
    // when that is not a whole decimal number.
    static std::optional<int> readLabel(const std::string& label);
    // Centre of obj in canvas units; moving obj there keeps its size.
    static Vec2 worldCentre(const SceneObject& obj);
    static void setWorldCentre(SceneObject& obj, Vec2 centre);
};
