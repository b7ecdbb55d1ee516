#pragma once
class Runtime;
class SceneObject;

// The main scene's language flag (x 256) and speech switch (x 324) on the top bar, the
// language picker that the flag opens, and the speech component of the scene.
void buildLanguageSlots(Runtime& rt, SceneObject* canvas, SceneObject* topBar);
