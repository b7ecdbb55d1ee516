#pragma once
class Runtime;
class SceneObject;
class CanvasFinish;

// The daily challenge: on the main scene a card beside "All themes" (which gives it the
// right third of its row), on the results screen its title, streak and share text.
void buildMainSceneDaily(SceneObject* canvas);
void buildFinishSceneDaily(SceneObject* canvas, CanvasFinish* finish);
