#include "framework/ui/Gradient.h"
#include <algorithm>

void Gradient::modifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> list;
    vh.getUIVertexStream(list);
    ModifyVertices(list);
    vh.clear();
    vh.addUIVertexTriangleStream(list);
}

void Gradient::ModifyVertices(std::vector<UIVertex>& _vertexList) const {
    if (!isActiveAndEnabled() || _vertexList.empty()) return;
    const bool vertical = GradientType == Type::Vertical;
    auto coord = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    float lo = coord(_vertexList.front()), hi = lo;
    for (const UIVertex& v : _vertexList) {
        lo = std::min(lo, coord(v));
        hi = std::max(hi, coord(v));
    }
    // Vertical blends from the bottom (end) up to the top (start).
    const Color32 a = vertical ? EndColor : StartColor;
    const Color32 b = vertical ? StartColor : EndColor;
    auto lerp = [](uint8_t from, uint8_t to, float t) {
        return uint8_t(int(float(from) + float(int(to) - int(from)) * t));
    };
    for (UIVertex& v : _vertexList) {
        // A flat mesh (no height or width) has every vertex at the start of the blend.
        float t = hi > lo ? (coord(v) - lo) / (hi - lo) - Offset : -Offset;
        t = std::clamp(t, 0.f, 1.f);
        v.color = {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
    }
}
