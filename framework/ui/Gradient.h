#pragma once
#include "engine/core/Component.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/UIVertex.h"
#include <vector>

// Colours the mesh of the graphic on its object from StartColor to EndColor: top to
// bottom (Vertical) or left to right (Horizontal). Offset shifts where the blend starts.
class Gradient : public Component, public MeshModifier {
  public:
    MeshModifier* asMeshModifier() override { return this; }
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    Color32 StartColor{255, 255, 255, 255};
    Color32 EndColor{0, 0, 0, 255};

    void modifyMesh(VertexHelper& vh) override;
    void ModifyVertices(std::vector<UIVertex>& _vertexList) const;
};
