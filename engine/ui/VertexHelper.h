#pragma once
#include "engine/ui/UIVertex.h"
#include <vector>

// The mesh of one graphic while it is rebuilt: vertices and the triangles over them.
class VertexHelper {
  public:
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    void addVert(const UIVertex& v) { vertices_.push_back(v); }
    void addTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // A quad as two triangles: corners in order around it.
    void addQuad(const UIVertex (&corners)[4]) {
        int base = int(vertices_.size());
        for (const UIVertex& v : corners)
            addVert(v);
        addTriangle(base, base + 1, base + 2);
        addTriangle(base + 2, base + 3, base);
    }
    int currentVertCount() const { return int(vertices_.size()); }
    // Every triangle's three vertices, one after the other.
    void getUIVertexStream(std::vector<UIVertex>& out) const {
        out.clear();
        for (int i : indices_)
            if (i >= 0 && i < int(vertices_.size())) out.push_back(vertices_[i]);
    }
    // Replaces nothing: call clear() first to rebuild from a stream.
    void addUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        for (size_t i = 0; i + 2 < stream.size(); i += 3) {
            int base = int(vertices_.size());
            for (size_t k = 0; k < 3; ++k)
                vertices_.push_back(stream[i + k]);
            addTriangle(base, base + 1, base + 2);
        }
    }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};
