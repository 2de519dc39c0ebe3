#pragma once

#include <memory>

#include "match/rooms/TeamID.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"

namespace sk {

// A team's base in capture the flag: a trigger tagged "FlagPoint" that a
// carried flag enters. It is coloured friend or enemy for the local player
// once our character exists; outside capture the flag its object switches off.
class FlagPoint : public MonoBehaviour {
public:
    static constexpr const char* kTag = "FlagPoint";

    // ---- set on the scene object ----
    TeamID team = TeamID::None;
    TeamID parentTeamBase = TeamID::None;
    Handle<MeshRenderer> meshRenderer;

    Routine StartRoutine() override;
    // The material of the point's mesh renderer (nullptr without one).
    std::shared_ptr<Material> GetMaterial();
};

// Whether the match controller and our started-up character (its team known)
// exist (the flags and the points are painted a frame after).
bool OurPlayerReady();
// Paints `material` for the local player: black without a team of ours, the
// friendly colour for our team's, the enemy colour otherwise.
void PaintByTeam(TeamID team, Material* material);

}  // namespace sk
