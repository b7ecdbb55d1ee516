#pragma once
class Runtime;
class SceneObject;
class CanvasFinish;

// The main scene's part of the coins economy: the shop button on the top bar (x 188)
// and the daily gift, whose coins fly into the top bar's counter.
void buildMainSceneShop(Runtime& rt, SceneObject* canvas, SceneObject* topBar);

// The results screen's shop button, on the top bar between back and the counter. Coming
// back from the shop shows the results again without paying the game's coins twice.
void buildFinishSceneShop(SceneObject* canvas, CanvasFinish* finish);
