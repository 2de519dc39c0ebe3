/*
 * Builds a single-tile Detour navigation mesh from triangles through Recast, and answers
 * nearest-point and path queries on it. Build runs its stages in a fixed order, from voxels
 * through regions and contours to polygons and Detour data, since each needs the one before. A
 * failing stage logs its reason and leaves mesh_ null, and queries then return false with cleared
 * output. Path queries also read settings_, stored by the latest Build, to size their search box.
 */
#include "platform/nav/NavMeshWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/World.h"

namespace sk {

namespace {

// Build sets this flag on walkable polygons and the query filter requires it, so the two must
// agree.
constexpr unsigned short kWalkFlag = 1;
// Sizes the stack arrays in CalculatePath, and so limits both the polygons crossed and the corners
// returned.
constexpr int kMaxPolys = 512;
// Detour's own limit per polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;

// Recast objects must go back through their own free functions. These deleters do that on every
// early return in Build.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDel {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyDel {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDel {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

}  // namespace

float NavMeshPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += (corners[i] - corners[i - 1]).magnitude();
    return total;
}

// The query points into the nav mesh, so nav is declared first: members are destroyed in reverse
// order and the query goes before it.
struct NavMeshWorld::Mesh {
    struct NavDel {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct QueryDel {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };
    std::unique_ptr<dtNavMesh, NavDel> nav;
    std::unique_ptr<dtNavMeshQuery, QueryDel> query;
    dtQueryFilter filter;
    int polys = 0;
};

NavMeshWorld::NavMeshWorld(World& world) : world_(world) {}
// Defined here because destroying the unique_ptr needs the complete Mesh type, which the header
// only declares.
NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Current() {
    World* world = World::Current();
    if (world == nullptr)
        std::abort();
    return world->Service<NavMeshWorld>();
}

void NavMeshWorld::Clear() {
    mesh_.reset();
}
bool NavMeshWorld::hasMesh() const {
    return mesh_ != nullptr;
}
int NavMeshWorld::polygonCount() const {
    return mesh_ ? mesh_->polys : 0;
}

bool NavMeshWorld::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                         const NavMeshBuildSettings& s) {
    // Dropping the old mesh first means a failed rebuild leaves none, not one that no longer
    // matches the scene.
    mesh_.reset();
    settings_ = s;
    auto fail = [&](const std::string& why) {
        world_.log().Warning("NavMesh: " + why);
        return false;
    };
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) {
        return fail("no triangles to build from");
    }
    // Recast reads vertices by index without checking the range, so bad indices have to be stopped
    // here.
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            return fail("triangle index out of range");
        }
    }
    // Writing !(x > 0) also rejects NaN, which x <= 0 would let through.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0) {
        return fail("bad build settings");
    }
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
    }
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(triangles.size() / 3);
    // Recast walks faces whose ordinary normal points up, which is how our
    // clockwise-from-above ground faces come out.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become voxel counts. Height and radius round up and climb rounds down, so the grid is
    // no more generous than the settings: the defaults give 20 cells of height, 4 of climb and 3
    // of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Dividing by the squared cell size turns an area into a cell count; the default 2 becomes 71
    // after truncation.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, since a grid of 50,000 x 50,000 would overflow an int. The limit
    // equals 4000 x 4000 cells, about 667 units square at the default cell size.
    if (static_cast<long long>(cfg.width) * cfg.height > 16'000'000LL) {
        return fail("scene too large for the voxel size");
    }

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
        return fail("heightfield failed");
    }
    // Area 0 means unwalkable. Triangles too steep to be marked are still rasterised, so they act
    // as obstacles.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, triangles.data(), areas.data(), nt, *hf,
                              cfg.walkableClimb)) {
        return fail("rasterising failed");
    }
    // This filter makes low steps walkable again and would undo the ledge filter's work, so it has
    // to run first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        return fail("compact heightfield failed");
    }
    // Erosion pulls the walkable edge in by the agent radius, so a path can be followed by the
    // agent's centre. The distance field must exist before regions are grown from it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("regions failed");
    }
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        return fail("contours failed");
    }
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        return fail("polygon mesh failed");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        return fail("detail mesh failed");
    }
    if (pmesh->npolys == 0)
        return fail("nothing walkable in the scene");
    // Recast leaves polygon flags at zero for the caller to fill. Without this loop the query
    // filter would reject every polygon.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    // The parameters only point into pmesh and dmesh, so both must stay alive until
    // dtCreateNavMeshData has copied them.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return fail("detour data failed");
    auto mesh = std::make_unique<Mesh>();
    mesh->nav.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the nav mesh frees the data, but only once init has succeeded; until
    // then it belongs to this function, hence the dtFree below.
    if (!mesh->nav || dtStatusFailed(mesh->nav->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("detour mesh failed");
    }
    mesh->query.reset(dtAllocNavMeshQuery());
    // The 2048 caps the search nodes. A search that runs out of them ends with the best route
    // found so far, which shows up as a partial path.
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav.get(), 2048))) {
        return fail("detour query failed");
    }
    mesh->filter.setIncludeFlags(kWalkFlag);
    mesh->filter.setExcludeFlags(0);
    mesh->polys = pmesh->npolys;
    mesh_ = std::move(mesh);
    return true;
}

bool NavMeshWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    // Rejects a negative distance and NaN alike; zero is allowed.
    if (!mesh_ || !(maxDistance >= 0))
        return false;
    const float p[3] = {point.x, point.y, point.z};
    const float r = std::max(maxDistance, 1e-3f);
    const float ext[3] = {r, r, r};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(mesh_->query->findNearestPoly(p, ext, &mesh_->filter, &ref, nearest)) ||
        ref == 0) {
        return false;
    }
    const Vector3 at{nearest[0], nearest[1], nearest[2]};
    const float d = (at - point).magnitude();
    // Detour searches a box, whose corners lie beyond the radius. With a distance of 2, a point
    // 1.9 away on both x and z is in the box but about 2.69 off, so it is refused.
    if (d > maxDistance + 1e-4f)
        return false;
    hit.position = at;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMeshWorld::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) const {
    path.ClearCorners();
    if (!mesh_)
        return false;
    // With the default agent both ends may be snapped up to 1.5 sideways and 2 up or down.
    const float ext[3] = {settings_.agentRadius * 2 + 0.5f, settings_.agentHeight,
                          settings_.agentRadius * 2 + 0.5f};
    const float a[3] = {source.x, source.y, source.z};
    const float b[3] = {target.x, target.y, target.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    auto& q = *mesh_->query;
    // The statuses can be ignored because a search that finds nothing leaves its reference at 0,
    // which is tested below.
    q.findNearestPoly(a, ext, &mesh_->filter, &startRef, start);
    q.findNearestPoly(b, ext, &mesh_->filter, &endRef, end);
    if (startRef == 0 || endRef == 0)
        return false;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    if (dtStatusFailed(
            q.findPath(startRef, endRef, start, end, &mesh_->filter, polys, &count, kMaxPolys)) ||
        count == 0) {
        return false;
    }
    // findPath also succeeds for an unreachable target, giving polygons that lead to the nearest
    // one reached. The end is then moved onto that last polygon, so the corners stay on the mesh.
    bool partial = polys[count - 1] != endRef;
    if (partial)
        q.closestPointOnPoly(polys[count - 1], end, end, nullptr);
    float straight[kMaxPolys * 3];
    unsigned char flags[kMaxPolys];
    dtPolyRef refs[kMaxPolys];
    int corners = 0;
    // Pulls the route tight through the polygons, giving points only at the ends and where it has
    // to turn.
    if (dtStatusFailed(q.findStraightPath(start, end, polys, count, straight, flags, refs, &corners,
                                          kMaxPolys))) {
        return false;
    }
    for (int i = 0; i < corners; ++i) {
        path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return !path.corners.empty();
}

}  // namespace sk
