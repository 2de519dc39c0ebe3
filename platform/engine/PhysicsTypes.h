#pragma once

// Types of the physics library that scripts receive in their callbacks; the
// engine only passes them along, so it stays free of the physics backend.
namespace sk {

class Collider;
class Collision;
class ControllerColliderHit;

}  // namespace sk
