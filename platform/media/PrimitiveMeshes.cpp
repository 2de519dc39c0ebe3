/*
 * Builds the geometry of the named shapes and of free-form triangle lists. Flat shapes come from
 * AddQuad and round ones from rings swept around y by AddRevolution, with AddDisc closing the
 * cylinder's ends. These helpers append to a MeshData and number their indices from the vertices
 * already there, so several pieces can share one mesh. Each keeps the clockwise winding in step
 * with the normals it stores.
 */
#include "platform/media/PrimitiveMeshes.h"

#include <cmath>

namespace sk {

namespace {

constexpr float kPi = 3.14159265358979f;

// `normal` is stored as given, so the caller must pass the direction of up x right, which the
// winding follows: (0, 1, 0) x (1, 0, 0) gives (0, 0, -1), the front of the cube.
void AddQuad(MeshData& m, Vector3 corner, Vector3 right, Vector3 up, Vector3 normal) {
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    const Vector3 corners[4] = {corner, corner + up, corner + up + right, corner + right};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uvs[i]);
    }
    // Clockwise seen from the front: corner, up, right.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(first + i);
}

MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    // Faces share no vertices: a cube corner needs three different normals, so the mesh has 24
    // vertices, not 8.
    AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (-z)
    AddQuad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // back (+z)
    AddQuad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // left
    AddQuad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // right
    AddQuad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // top
    AddQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});  // bottom
    return m;
}

// A surface of revolution around y: `profile` gives, for each ring from the
// bottom up, its radius, height and the normal's (radial, vertical) parts.
struct Ring {
    float radius;
    float y;
    float nr;
    float ny;
    float v;
};

// Rings must run from bottom to top; the reverse order would turn the triangles inside out.
void AddRevolution(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (const Ring& r : rings) {
        // The last vertex repeats the first one's place with u at 1 instead of 0. Sharing a single
        // vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float sn = std::sin(a);
            m.positions.push_back({r.radius * c, r.y, r.radius * sn});
            m.normals.push_back(Vector3(r.nr * c, r.ny, r.nr * sn).normalized());
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), r.v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // Adding 1 on the left, not subtracting on the right, keeps an empty ring list from wrapping
    // around the unsigned size.
    for (std::uint32_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + ring * row + s;
            // One row further on is the same angle on the ring above; with 24 segments a row is 25
            // vertices.
            const std::uint32_t b = a + row;
            // Clockwise seen from outside: up the ring, then along it.
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// A flat disc at height y facing up (ny 1) or down (ny -1).
void AddDisc(MeshData& m, float y, float radius, float ny, int segments) {
    // The disc has its own rim vertices, even where a side wall ends at the same place, because
    // their normals point along y and keep the edge sharp.
    const auto center = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back({0, ny, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back({0, ny, 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = center + 1 + s;
        // Angles run from +x towards +z, so the rim order must be swapped between the two facings
        // to stay clockwise from the visible side.
        if (ny > 0)
            m.indices.insert(m.indices.end(), {center, a + 1, a});
        else
            m.indices.insert(m.indices.end(), {center, a, a + 1});
    }
}

// Rings of a half sphere of `radius` centred at `cy`, from the pole (up or
// down) to the equator, or the reverse so rings always run bottom to top.
std::vector<Ring> Cap(float radius, float cy, bool top, int steps, float v0, float v1) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Bottom cap: from -90 to 0 degrees; top cap: from 0 to 90.
        const float lat = top ? t * kPi * 0.5f : (t - 1.0f) * kPi * 0.5f;
        // On a sphere the normal is the direction from the centre, so the same cosine and sine
        // serve without the radius. For a bottom cap of 8 steps, step 4 lies at -45 degrees.
        rings.push_back({radius * std::cos(lat), cy + radius * std::sin(lat), std::cos(lat),
                         std::sin(lat), v0 + (v1 - v0) * t});
    }
    return rings;
}

MeshData Sphere() {
    MeshData m;
    std::vector<Ring> rings = Cap(0.5f, 0, false, 8, 0, 0.5f);
    std::vector<Ring> top = Cap(0.5f, 0, true, 8, 0.5f, 1);
    // Both caps contain the equator, so the top one's first ring is skipped: 9 + 8 = 17 rings.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    AddRevolution(m, rings, 24);
    return m;
}

MeshData Capsule() {
    MeshData m;
    std::vector<Ring> rings = Cap(0.5f, -0.5f, false, 6, 0, 0.25f);
    std::vector<Ring> top = Cap(0.5f, 0.5f, true, 6, 0.75f, 1);
    // Here both equators stay, at y -0.5 and 0.5: the strip between them is the straight wall,
    // covering v from 0.25 to 0.75.
    rings.insert(rings.end(), top.begin(), top.end());
    AddRevolution(m, rings, 20);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    // Two rings with purely radial normals make the wall; the discs close it at y 1 and -1.
    AddRevolution(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, 24);
    AddDisc(m, 1, 0.5f, 1, 24);
    AddDisc(m, -1, 0.5f, -1, 24);
    return m;
}

MeshData Plane() {
    MeshData m;
    // The quad's up edge runs along +z, which makes the face look towards +y.
    AddQuad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

}  // namespace

const MeshData* PrimitiveMeshes::Find(std::string_view name) {
    // All six are built on the first call, whatever the name. As function statics they are
    // initialised once, even with several threads calling, and the returned pointers stay valid
    // until the program shuts down.
    static const MeshData cube = Cube();
    static const MeshData sphere = Sphere();
    static const MeshData capsule = Capsule();
    static const MeshData cylinder = Cylinder();
    static const MeshData plane = Plane();
    static const MeshData quad = Quad();
    if (name == kCube)
        return &cube;
    if (name == kSphere)
        return &sphere;
    if (name == kCapsule)
        return &capsule;
    if (name == kCylinder)
        return &cylinder;
    if (name == kPlane)
        return &plane;
    if (name == kQuad)
        return &quad;
    return nullptr;
}

MeshData PrimitiveMeshes::FromTriangles(const std::vector<Vector3>& vertices,
                                        const std::vector<int>& triangles) {
    MeshData m;
    const auto count = static_cast<int>(vertices.size());
    // Written so that an empty list does not wrap around; one or two leftover indices are ignored,
    // so 5 indices give one triangle.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i];
        const int ib = triangles[i + 1];
        const int ic = triangles[i + 2];
        // A triangle with a bad index is left out while the others are kept, unlike
        // MeshFilter::SetMesh, which refuses the whole mesh.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count)
            continue;
        const Vector3 a = vertices[static_cast<std::size_t>(ia)];
        const Vector3 b = vertices[static_cast<std::size_t>(ib)];
        const Vector3 c = vertices[static_cast<std::size_t>(ic)];
        // Clockwise front faces: the outward normal is (b - a) x (c - a).
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        for (const Vector3& p : {a, b, c}) {
            m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
            m.positions.push_back(p);
            m.normals.push_back(n);
            // Texture coordinates are the x and z position, a projection straight down y, so a
            // vertical face gets no variation along its height.
            m.uvs.push_back({p.x, p.z});
        }
    }
    return m;
}

}  // namespace sk
