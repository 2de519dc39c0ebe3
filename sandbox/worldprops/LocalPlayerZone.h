#pragma once

namespace sk {

class Collider;

// Whether a collider entering a prop's trigger zone is this client's own
// player: tagged "Player" on an object whose view this client controls.
bool IsLocalPlayerCollider(const Collider& collider);

}  // namespace sk
