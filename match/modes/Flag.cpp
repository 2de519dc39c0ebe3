#include "match/modes/Flag.h"

#include <cmath>

#include "match/controller/GameController.h"
#include "match/modes/CaptureFlagModeManager.h"
#include "match/modes/FlagPoint.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

constexpr const char* kPlayerTag = "Player";

bool OnAnyMap(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           std::abs(p.x) <= Flag::kMaxCoordinate && std::abs(p.y) <= Flag::kMaxCoordinate &&
           std::abs(p.z) <= Flag::kMaxCoordinate;
}

}  // namespace

const RpcTable& Flag::Rpcs() {
    // Who carries the flag is its controller's word; a drop may come from
    // anyone, and counts only where the receiver sees the carrier dead too.
    static const RpcTable table{OwnershipMode::Fixed,
                                {
                                    Rpc("SetFlagBusy", &Flag::SetFlagBusy, RpcSender::Owner),
                                    Rpc("OnDropR", &Flag::OnDropR, RpcSender::Anyone),
                                }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

Routine Flag::StartRoutine() {
    if (*MultiplayerController::gameType != GameMode::CaptureFlag) {
        gameObject().SetActive(false);
        co_return;
    }
    active_ = true;
    body = GetComponent<Rigidbody>();
    GameController::PlayerJoined.Subscribe(*this, [this](CharacterMotor* c) { SendCarrier(c); });
    GameController::MatchTimeEnded.Subscribe(*this, [this] { ResetToBase(); });
    co_await WaitUntil{&OurPlayerReady};
    co_await NextFrame{};
    if (MeshRenderer* renderer = meshRenderer.Get())
        PaintByTeam(myTeam, renderer->material().get());
}

void Flag::OnDestroy() {
    // The hooks are bound to this component and go with it.
    active_ = false;
}

bool Flag::IsController() const {
    const NetworkView* view = networkView();
    return view != nullptr && view->IsMine();
}

CaptureFlagModeManager* Flag::GetModeManager() {
    if (!modeManager)
        modeManager = CaptureFlagModeManager::Get();
    return modeManager.Get();
}

void Flag::SetScale(float scale) {
    transform().SetLocalScale(Vector3::one * scale);
}

// ------------------------------------------------------------------ carrying

void Flag::LateUpdate() {
    if (!active_ || !hasCarrier_)
        return;
    const CharacterMotor* c = carrier.Get();
    if (c != nullptr && c->IsAlive()) {
        transform().SetPosition(c->transform().position() + Vector3(0, kCarryHeight, 0));
        return;
    }
    Drop();
}

void Flag::Drop() {
    ApplyDrop();
    if (NetworkView* view = networkView();
        view != nullptr && world().Service<RoomClient>().InRoom())
        view->RPC("OnDropR", RpcTarget::Others);
}

void Flag::ApplyDrop() {
    carrier = nullptr;
    hasCarrier_ = false;
    isOnBase = false;
    SetScale(1.0f);
    // Gravity stays off: the flag waits where its carrier fell.
    if (Rigidbody* b = body.Get(); b != nullptr && IsController())
        b->SetIsKinematic(false);
}

void Flag::OnDropR() {
    // A peer may say so early or falsely: only a carrier that this copy also
    // sees dead or gone drops the flag.
    if (!hasCarrier_)
        return;
    const CharacterMotor* c = carrier.Get();
    if (c != nullptr && c->IsAlive()) {
        world().log().Warning("OnDropR ignored: the carrier is alive here");
        return;
    }
    ApplyDrop();
}

void Flag::SetFlagBusy(int ownerId) {
    if (ownerId == -1) {
        carrier = nullptr;
        hasCarrier_ = false;
        SetScale(1.0f);
        isOnBase = true;
    } else {
        NetworkView* view = ownerId > 0 ? NetworkView::Find(ownerId) : nullptr;
        CharacterMotor* character =
            view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
        if (character != nullptr) {
            carrier = character;
            hasCarrier_ = true;
            SetScale(kCarriedScale);
            isOnBase = false;
        } else {
            world().log().Warning("SetFlagBusy: no character with view " + std::to_string(ownerId));
        }
    }
    if (Rigidbody* b = body.Get()) {
        b->SetUseGravity(false);
        b->SetIsKinematic(true);
    }
    if (Collider* hard = hardCollider.Get())
        hard->SetEnabled(false);
}

void Flag::SendBusy(int ownerId) {
    NetworkView* view = networkView();
    if (view == nullptr)
        return;
    if (world().Service<RoomClient>().InRoom())
        view->RPC("SetFlagBusy", RpcTarget::All, ownerId);
    else
        SetFlagBusy(ownerId);
}

void Flag::SendCarrier(CharacterMotor* character) {
    (void)character;
    const CharacterMotor* c = carrier.Get();
    if (!active_ || !IsController() || c == nullptr)
        return;
    SendBusy(c->GetViewId());
}

void Flag::GoHome() {
    if (const Transform* home = initPos.Get())
        transform().SetPosition(home->position());
}

void Flag::ResetToBase() {
    SetFlagBusy(-1);
    GoHome();
}

// ------------------------------------------------------------------ contacts

void Flag::OnTriggerEnter(Collider& other) {
    if (!active_)
        return;
    GameObject& object = other.gameObject();
    world().log().Info(object.name());
    if (!IsController())
        return;
    FlagPoint* point =
        object.CompareTag(FlagPoint::kTag) ? object.GetComponent<FlagPoint>() : nullptr;
    if (point != nullptr) {
        CharacterMotor* c = carrier.Get();
        if (!hasCarrier_ || c == nullptr)
            return;
        world().log().Info("Flagpoint = " + object.name());
        if (point->team == myTeam) {
            // Home, by its own team: returned, no score.
            if (c->myTeam != myTeam)
                return;
        } else if (CaptureFlagModeManager* manager = GetModeManager()) {
            // Scores for the team opposite the flag, whoever carries it.
            manager->AddCapture(myTeam == TeamID::TeamA ? TeamID::TeamB : TeamID::TeamA, c);
        }
        GoHome();
        SendBusy(-1);
        return;
    }
    if (hasCarrier_ || !object.CompareTag(kPlayerTag))
        return;
    const CharacterMotor* character = object.GetComponentInParent<CharacterMotor>();
    const NetworkView* view = object.GetComponentInParent<NetworkView>();
    // A fallen character takes nothing, nor one that has moved out of reach
    // since the physics step (a touch reported in the step the flag went
    // home from the carrier's side).
    if (character == nullptr || view == nullptr || !character->IsAlive() ||
        (character->transform().position() - transform().position()).magnitude() > kReach)
        return;
    // A team cannot take its own flag from home.
    if (isOnBase && character->myTeam == myTeam)
        return;
    SendBusy(view->viewId());
}

// ------------------------------------------------------------------ stream

void Flag::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    if (stream.IsWriting()) {
        stream.Write(transform().position());
        return;
    }
    const std::optional<Vector3> position = stream.Read<Vector3>();
    if (!position || !OnAnyMap(*position)) {
        world().log().Warning("Flag state dropped: the position is on no map");
        return;
    }
    // A carried flag rides above this copy's carrier instead.
    if (!hasCarrier_)
        transform().SetPosition(*position);
}

}  // namespace sk
