#pragma once

namespace sk {

// The part of a character a body-part collider stands for.
enum class BodyPart { Body = 0, Head = 1, Tail = 2, BackPack = 3 };

}  // namespace sk
