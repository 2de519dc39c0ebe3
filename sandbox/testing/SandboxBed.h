#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "match/controller/testing/MatchBed.h"
#include "platform/net/Transport.h"
#include "sandbox/building/PlayerInventaryManager.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk::testing {

// A sandbox match for multi-client tests: the match bed's worlds with the
// catalogue, the prop templates and the sandbox's match screen in every map
// scene. Every world's character carries the held-prop manager.
class SandboxBed : public MatchBed {
public:
    static constexpr const char* kRoom = "sandbox";

    explicit SandboxBed(std::size_t worlds, int streamRate = 20, LinkConditions conditions = {},
                        float frameTime = 1.0f / 30.0f);

    // Hosts a sandbox room on world 0, the others join, everyone spawns.
    bool Start();
    // A late joiner that enters the room and spawns; its index. With a
    // transport, the joiner reaches the service through it.
    std::size_t Join(std::shared_ptr<Transport> transport = nullptr);

    // World i's own manager, or world i's copy of world j's.
    PlayerInventaryManager* Manager(std::size_t i);
    PlayerInventaryManager* ManagerCopy(std::size_t i, std::size_t j);
    // World i's template object of a catalogue template name.
    InventoryObject* Template(std::size_t i, const std::string& templateName);
    // World i places the template from its inventory; the placed prop's view
    // id (0 when nothing was placed).
    std::int32_t Place(std::size_t i, const std::string& templateName);
    // World i's copy of the prop with that view id.
    InventoryObject* Prop(std::size_t i, std::int32_t viewId);
    // Turns world i's main camera so that the aim marker rests on `target`.
    void AimAt(std::size_t i, Vector3 target);
    // World i aims at the prop and picks it up with the pick-up button's call.
    bool PickUp(std::size_t i, std::int32_t viewId);
    // Whether every world has (or none has) the prop.
    bool EveryoneHasProp(std::int32_t viewId);
    bool NobodyHasProp(std::int32_t viewId);
    // The room's read-only sandbox keys, as the operator sets them.
    void SetRoomRule(const std::string& key, Value value);
    // Log lines of world i containing `text`.
    int LogCount(std::size_t i, const std::string& text);

private:
    void PrepareSandboxWorld(std::size_t i);
};

}  // namespace sk::testing
