#pragma once

class Runtime;
class SceneObject;

// The main scene's dialogs and overflow menu: the menu button in the top bar's slot
// (x 460), the sliding menu with its six entries, the about box, the remote notice and
// the rate prompt (which share one dialog per scene start), and the more-games list.
void buildMainSceneDialogs(Runtime& rt, SceneObject* topBar);
