/*
 * Takes in a mesh built by code, running both checks before it moves either array in, so a refused
 * call leaves the previous mesh whole.
 */
#include "platform/media/MeshFilter.h"

#include <algorithm>

namespace sk {

bool MeshFilter::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0)
        return false;
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(triangles.begin(), triangles.end(),
                    [count](int i) { return i < 0 || i >= count; }))
        return false;
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    return true;
}

}  // namespace sk
