#pragma once

class Runtime;
class SceneObject;

// The gear under the top bar's right end and the settings dialog it opens.
void buildMainSceneSettings(Runtime& rt, SceneObject* canvas);
