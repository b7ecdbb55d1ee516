/*
 * Places an object's active children in a column or a grid by overwriting their positions, and
 * their sizes where the layout sets them; inactive children take no space.
 */
#include "../core/SceneObject.h"
#include "GridLayout.h"
#include "VerticalLayout.h"

void VerticalLayout::apply() {
    SceneObject* o = sceneObject();
    float y = paddingTop;
    for (auto& c : o->children()) {
        if (!c->activeSelf()) continue;
        if (expandWidth) c->size.x = o->size.x - 2 * paddingLeft;
        c->position = {expandWidth ? paddingLeft : (o->size.x - c->size.x) / 2, y};
        y += c->size.y + spacing;
    }
}

void GridLayout::apply() {
    SceneObject* o = sceneObject();
    int cols = columns < 1 ? 1 : columns;
    // Gaps lie only between cells: 2 columns of 100 with spacing 16 make 216, so centring in a
    // width of 540 starts at x 162.
    float rowWidth = cols * cellSize.x + (cols - 1) * spacing.x;
    float x0 = centre ? (o->size.x - rowWidth) / 2 : 0;
    int i = 0;
    for (auto& c : o->children()) {
        if (!c->activeSelf()) continue;
        int col = i % cols, row = i / cols;
        c->position = {x0 + col * (cellSize.x + spacing.x),
                       paddingTop + row * (cellSize.y + spacing.y)};
        c->size = cellSize;
        ++i;
    }
}
