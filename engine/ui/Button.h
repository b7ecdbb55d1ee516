#pragma once
#include "../core/Component.h"
#include "../core/Ref.h"
#include "Color.h"
#include "Graphic.h"
#include "PointerHandler.h"
#include <functional>
#include <vector>

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted = Color::rgb(245, 245, 245);
    Color pressed = Color::rgb(200, 200, 200);
    Color selected = Color::rgb(245, 245, 245);
    Color disabled = Color::rgb(200, 200, 200, 128);
    float colorMultiplier = 1;
};

class Button : public Component, public PointerHandler {
  public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    ColorBlock colors;
    Ref<Graphic> targetGraphic; // defaults to the Image or Text on the same object
    // Where the keyboard focus starts when it comes to this button's screen or dialog
    // (the first theme, the first answer).
    bool focusFirst = false;

    bool interactable() const { return interactable_; }
    void setInteractable(bool i) { interactable_ = i; }
    State state() const;
    // The tint the renderer multiplies into the target graphic's colour.
    Color tint() const;

    void addListener(std::function<void()> l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the click listeners as a pointer click would (nothing when not interactable).
    void click();

    void onCreate() override;
    void onDisable() override;
    void onPointerDown(Vec2) override;
    void onPointerUp(Vec2) override;
    void onPointerClick(Vec2) override;
    void onPointerEnter() override;
    void onPointerExit() override;

  private:
    std::string name() const; // for the log
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    std::vector<std::function<void()>> listeners_;
};
