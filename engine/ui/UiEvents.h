#pragma once
#include "../core/Ref.h"
#include "../core/Vec2.h"
#include <vector>

class SceneObject;
class Graphic;

// Pointer routing for every front end. Positions are in canvas reference units.
class UiEvents {
  public:
    static void pointerMove(Vec2 p);
    static void pointerDown(Vec2 p);
    static void pointerUp(Vec2 p);
    // Down and up at the centre of obj, as a tap there would be. Returns the object
    // whose handler took the click (nullptr when nothing did).
    static SceneObject* tap(SceneObject* obj);
    // The topmost graphic under p, and the object with a handler that it bubbles to.
    static Graphic* hitGraphic(Vec2 p);
    static SceneObject* handlerAt(Vec2 p);
    // The same over a draw order already at hand (many points of one frame).
    static Graphic* hitGraphic(Vec2 p, const std::vector<Graphic*>& order);
    static SceneObject* handlerAt(Vec2 p, const std::vector<Graphic*>& order);
    // Graphics in draw order (canvas sortOrder, then tree order), active ones only.
    static std::vector<Graphic*> drawOrder();
    // True while an active modal canvas covers the scene.
    static bool modalOpen();
    static void resetForTests();

  private:
    static inline Ref<SceneObject> pressed_;
    static inline Ref<SceneObject> hovered_;
};
