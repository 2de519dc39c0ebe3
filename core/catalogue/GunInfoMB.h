#pragma once

#include "core/catalogue/GunInfo.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Carries one gun record on a catalogue entry.
class GunInfoMB : public MonoBehaviour {
public:
    GunInfo gunInfo;
};

}  // namespace sk
