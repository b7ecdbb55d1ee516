#pragma once
class Runtime;
class SceneObject;

// The results screen's review: a "Review" button on the top bar between back and the
// shop, and the panel of the last game's answers it opens over the screen.
void buildFinishSceneReview(Runtime& rt, SceneObject* canvas);
