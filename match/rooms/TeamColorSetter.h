#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A capture-the-flag point placed only to show a team colour; it adds
// nothing to the point it derives from. Until the flag point of the
// capture-the-flag mode exists it stands on its own as a marker.
class TeamColorSetter : public MonoBehaviour {};

}  // namespace sk
