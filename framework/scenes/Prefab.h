#pragma once
#include "engine/core/Component.h"
#include <string>

class SceneObject;

// Places an instance of a template under a canvas.
class Prefab : public Component {
  public:
    // The instance of template `prefab` under `canvas`, at the world position it was
    // built at; nullptr (logged) for an unknown template.
    static SceneObject* create(const std::string& prefab, SceneObject* canvas);
};
