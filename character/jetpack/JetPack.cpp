/*
 * Turns the start and stop messages into a flight that the whole room sees. The owner's flying_
 * flag drives the lift in Update, while isJetFlying and the flames are set by the two remote
 * calls, which the owner also runs directly on itself. Permission is checked at the start and
 * again on every frame of the flight.
 */
#include "character/jetpack/JetPack.h"

#include "character/animation/CharacterAnimation.h"
#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "platform/engine/Debug.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

const RpcTable& JetPack::Rpcs() {
    // Send passes these same names as strings, so a rename has to be made in both places.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("OnStartJetFlyingRPC", &JetPack::OnStartJetFlyingRPC, RpcSender::Owner),
            Rpc("OnStopJetFlyingRPC", &JetPack::OnStopJetFlyingRPC, RpcSender::Owner),
        }};
    return table;
}

void JetPack::DeclareMessages(MessageTable& t) {
    t.Add("StartFlight", &JetPack::StartFlight);
    t.Add("StopFlight", &JetPack::StopFlight);
}

void JetPack::Awake() {
    if (!myPlayer)
        myPlayer = GetComponentInParent<CharacterMotor>(true);
    SetObjectsVisible(false);
}

bool JetPack::AllowedHere() {
    const GameController* controller = GameController::Get();
    return controller != nullptr && controller->IsJetpackEnabled();
}

void JetPack::Update() {
    if (!flying_)
        return;
    // A mode that withdraws its permission ends the flight on the next frame, and StopFlight tells
    // the other clients too.
    if (!AllowedHere()) {
        StopFlight();
        return;
    }
    CharacterMotor* player = myPlayer.Get();
    // The speed is set anew each frame, not added to, so the climb stays at 5.5 and does not
    // accelerate.
    if (player != nullptr && player->IsMine())
        player->vertVelocity = kLiftSpeed;
}

void JetPack::StartFlight() {
    if (!AllowedHere()) {
        Debug::Log(kNotInThisModeLine);
        return;
    }
    // A repeated start returns before anything is sent, so one flight makes one remote call.
    if (flying_)
        return;
    // Send reaches only the others, so the owner's own copy needs this direct call.
    OnStartJetFlyingRPC();
    Send("OnStartJetFlyingRPC");
    if (CharacterMotor* player = myPlayer.Get()) {
        if (CharacterAnimation* animation = player->GetComponent<CharacterAnimation>())
            animation->SendStartJetpackFlight();
    }
    flying_ = true;
    SetObjectsVisible(true);
}

void JetPack::StopFlight() {
    // A release of jump on foot says nothing to the room.
    if (!flying_)
        return;
    // Permission is not asked for here, because Update calls this just when it is gone.
    flying_ = false;
    SetObjectsVisible(false);
    OnStopJetFlyingRPC();
    Send("OnStopJetFlyingRPC");
}

void JetPack::Send(const char* call) {
    NetworkView* view = networkView();
    // Outside a room, or without a positive view id, the flight stays local.
    if (view != nullptr && view->viewId() > 0 && world().Service<RoomClient>().InRoom())
        view->RPC(call, RpcTarget::Others);
}

void JetPack::OnStartJetFlyingRPC() {
    if (CharacterMotor* player = myPlayer.Get())
        player->isJetFlying = true;
    PlayFlames();
}

void JetPack::OnStopJetFlyingRPC() {
    if (CharacterMotor* player = myPlayer.Get())
        player->isJetFlying = false;
    StopFlames();
}

void JetPack::PlayFlames() {
    for (const Handle<ParticleSystem>& flame : jetFlames) {
        if (ParticleSystem* system = flame.Get())
            system->Play();
    }
}

void JetPack::StopFlames() {
    for (const Handle<ParticleSystem>& flame : jetFlames) {
        if (ParticleSystem* system = flame.Get())
            system->Stop();
    }
}

// The remote calls do not come here, so other clients' copies keep the pack hidden as Awake left
// it.
void JetPack::SetObjectsVisible(bool visible) {
    for (const Handle<GameObject>& part : jetpackObjects) {
        if (GameObject* shown = part.Get())
            shown->SetActive(visible);
    }
}

}  // namespace sk
