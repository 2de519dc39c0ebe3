#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// Fills the race course with chickens: the master places one at each point
// when the component starts.
class ChickenSpawner : public NetworkBehaviour {
public:
    std::string chickenTemplate = "0_ChickenNPS";
    std::vector<Handle<Transform>> spawnPoints;

    void Start() override;
    void SpawnChickens();
};

}  // namespace sk
