#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace sk {

// The mesh a renderer draws: its content name and, when code builds or reads
// it, the vertices and triangles (three indices each).
class MeshFilter : public Component {
public:
    const std::string& meshName() const { return meshName_; }
    void SetMeshName(std::string name) { meshName_ = std::move(name); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // False (and nothing changes) when an index is out of range or the
    // triangle list is not a multiple of three.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

private:
    std::string meshName_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace sk
