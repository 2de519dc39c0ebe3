/*
 * Copies the vertices anew on every enable and randomises only x; without a MeshFilter the
 * previous copy stays.
 */
#include "sandbox/decor/VertHandler.h"

#include "platform/engine/Random.h"
#include "platform/media/MeshFilter.h"

namespace sk {

void VertHandler::OnEnable() {
    const MeshFilter* mesh = GetComponent<MeshFilter>();
    if (mesh == nullptr)
        return;
    changed_ = mesh->vertices();
    for (Vector3& vertex : changed_)
        vertex.x = 10.0f + 5.0f * Random::value();
}

}  // namespace sk
