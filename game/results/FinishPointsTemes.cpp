/*
 * Dresses one theme tile at start, taking picture and colour from the linked CanvasFinish and the
 * score from GamePref.
 */
#include "FinishPointsTemes.h"
#include "CanvasFinish.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/log/Logs.h"
#include "game/state/GamePref.h"
#include <string>

void FinishPointsTemes::onStart() {
    CanvasFinish* cf = canvasFinish.get();
    if (!cf) {
        Logs::warn("FinishPointsTemes: no CanvasFinish set on " + sceneObject()->name() +
                   "; the tile keeps its picture and colour");
    } else {
        if (Image* img = imageTema.get()) img->sprite = cf->getSpriteTema(tema);
        if (Image* fons = imageFons.get()) fons->color = cf->getColor(tema);
    }
    // Outside the branch above, since the best score does not depend on CanvasFinish and shows
    // without it.
    if (Text* text = t.get()) text->text = std::to_string(GamePref::getBestScore(tema));
}
