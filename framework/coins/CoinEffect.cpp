#include "CoinEffect.h"
#include "CoinGrant.h"
#include "CoinsHelper.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Text.h"
#include "framework/log/Logs.h"
#include "framework/ui/UiKit.h"
#include <algorithm>
#include <charconv>

void CoinEffect::registerTemplate() {
    if (Resources::hasTemplate(TEMPLATE)) return;
    Resources::registerTemplate(TEMPLATE, [](SceneObject& root) {
        root.setRect(0, 0, 40, 40);
        UiKit::imageOn(&root, "coin"); // a picture catches no taps: coins fly over buttons
        root.addComponent<CoinEffect>();
    });
}

std::optional<int> CoinEffect::readLabel(const std::string& label) {
    std::string s;
    for (char c : label)
        if (c != '+') s += c;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    auto b = std::find_if_not(s.begin(), s.end(), space);
    auto e = std::find_if_not(s.rbegin(), s.rend(), space).base();
    if (b >= e) return std::nullopt;
    const char* first = &*b;
    const char* last = first + (e - b);
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

Vec2 CoinEffect::worldCentre(const SceneObject& obj) {
    return obj.worldRect().center();
}

void CoinEffect::setWorldCentre(SceneObject& obj, Vec2 centre) {
    RectF now = obj.worldRect();
    Vec2 delta = centre - now.center();
    // Local units are the parent's: undo its scale (a zero scale cannot be undone).
    Vec2 ps = obj.parent() ? obj.parent()->worldScale() : Vec2{1, 1};
    obj.position.x += ps.x != 0 ? delta.x / ps.x : 0;
    obj.position.y += ps.y != 0 ? delta.y / ps.y : 0;
}

bool CoinEffect::StartLerping() {
    SceneObject* self = sceneObject();
    if (!self) return false;
    isLerping = true;
    _timeStartedLerping = Runtime::instance().clock().time();
    _startPosition = worldCentre(*self);
    if (SceneObject* target = endGameObject.get())
        _endPosition = worldCentre(*target);
    else {
        // Without a counter the coin still pays; it lands where it is.
        Logs::warn("CoinEffect: no target for the coin, it is credited where it stands");
        _endPosition = _startPosition;
    }

    Text* label = textDown.get();
    if (!label) return true; // no label to count down
    std::optional<int> a = readLabel(label->text);
    if (!a) {
        Logs::error("CoinEffect: the coin label \"" + label->text +
                    "\" is not \"+\" and a number; no more coins are sent");
        return false;
    }
    label->text = *a == 1 ? std::string() : "+" + std::to_string(*a - 1);
    return true;
}

void CoinEffect::onFixedStep() {
    SceneObject* self = sceneObject();
    if (!isLerping || !self) return;
    // Fixed steps see the time of the step, so every step of a frame moves the coin.
    // Sums of 0.02 s steps drift below the exact time: a microsecond's grace lands a
    // 0.2 s flight on its tenth step, not the eleventh.
    double elapsed = Runtime::instance().clock().fixedTime() - _timeStartedLerping;
    double t = elapsed + 1e-6 >= timeTakenDuringLerp ? 1.0 : elapsed / timeTakenDuringLerp;
    float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
    // At the end exactly on the target, not where float rounding of the lerp puts it.
    setWorldCentre(*self,
                   k >= 1 ? _endPosition : _startPosition + (_endPosition - _startPosition) * k);
    if (t >= 1) land();
}

void CoinEffect::onUpdate() {
    if (!isLerping || !sceneObject()) return;
    Runtime::instance().requestFrame(); // in flight: the loop must not sleep
    double elapsed = Runtime::instance().clock().time() - _timeStartedLerping;
    if (elapsed + 1e-6 >= timeTakenDuringLerp) land();
}

void CoinEffect::land() {
    SceneObject* self = sceneObject();
    isLerping = false;
    setWorldCentre(*self, _endPosition);
    if (grant)
        grant->payOne();
    else
        CoinsHelper::upCoins(1);
    Runtime::instance().destroy(self);
}
