#pragma once
#include "engine/ui/VertexHelper.h"

// Implemented by components that change the mesh of the graphic on their object (a
// gradient). The renderer builds the graphic's mesh and hands it to each active
// modifier, in component order, every time it draws the graphic.
class MeshModifier {
  public:
    virtual ~MeshModifier() = default;
    virtual void modifyMesh(VertexHelper& vh) = 0;
};
