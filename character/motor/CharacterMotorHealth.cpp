// CharacterMotor: hit points on the owner, damage, death and respawn.

#include <algorithm>
#include <cmath>

#include "character/animation/CharacterAnimation.h"
#include "character/animation/CharacterAudioController.h"
#include "character/damage/DamageReciver2.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "core/utils/GeneralUtils.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/ui/RichText.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

namespace {

constexpr float kTagBackAfterRespawn = 0.5f;

// The character on the view with that id, or nullptr.
CharacterMotor* CharacterOnView(int viewId) {
    NetworkView* view = viewId > 0 ? NetworkView::Find(viewId) : nullptr;
    return view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ damage

bool CharacterMotor::IsDamageHeld() {
    const std::function<bool()>& held = *DamageHeld;
    return held && held();
}

void CharacterMotor::ApplyDamageChecked(float dmg, BodyPart, int fromWhom) {
    ApplyDamage(dmg, fromWhom);  // the lobby's hold is checked there
}

bool CharacterMotor::IsAttackerOfOurTeam(int attackerViewId) const {
    const CharacterMotor* attacker = CharacterOnView(attackerViewId);
    return attacker != nullptr && attacker->myTeam == myTeam;
}

void CharacterMotor::ApplyDamage(float amount, int fromViewId) {
    if (!std::isfinite(amount) || amount < 0.0f)
        return;
    // Every kind of damage waits for the battle-royale lobby to let go.
    if (IsDamageHeld())
        return;
    // Damage from one's own view: one's own grenade or mine.
    if (fromViewId == GetViewId())
        return;
    // Riders of motorbikes can be hurt; they join with the vehicles, so any
    // seat protects for now.
    if (isInCar)
        return;
    if (MultiplayerController::gameType.Get(world()) == GameMode::TeamFight &&
        IsAttackerOfOurTeam(fromViewId))
        return;
    // This client sees the hit as lethal: show the death here at once.
    if (amount >= playerInfo.hitPoints)
        SpawnDeathEffects();
    if (NetworkView* view = networkView(); view != nullptr && view->viewId() > 0)
        view->RPC("DamageRPC", RpcTarget::All, amount, fromViewId);
}

void CharacterMotor::DamageRPC(float dmg, int fromWhom) {
    // Fire with no owner reports 0, a missing attacker -1; any other attacker
    // must be a view of this room.
    const bool attackerKnown =
        fromWhom == 0 || fromWhom == -1 || world().Service<RoomClient>().FindView(fromWhom);
    if (!Accept(std::isfinite(dmg) && dmg >= 0.0f && attackerKnown, "DamageRPC"))
        return;
    if (std::find(damagers.begin(), damagers.end(), fromWhom) == damagers.end())
        damagers.push_back(fromWhom);
    lastAttackerId = fromWhom;
    if (!IsMine() || playerInfo.hitPoints <= 0.0f)
        return;
    // The owner holds too: a peer whose lobby let go early (or never held)
    // cannot hurt us while ours waits.
    if (IsDamageHeld())
        return;
    const float left = playerInfo.hitPoints - dmg;
    playerInfo.hitPoints = left <= 0.0f ? 0.0f : left;
    DamagedBySomeone.Invoke(this, fromWhom);
    if (NetworkView* view = networkView())
        view->RPC("UpdateHP", RpcTarget::All, playerInfo.hitPoints);
}

void CharacterMotor::UpdateHP(float newHP) {
    if (!Accept(
            std::isfinite(newHP) && newHP >= 0.0f && newHP <= static_cast<float>(playerInfo.max_hp),
            "UpdateHP"))
        return;
    playerInfo.hitPoints = newHP;
    if (newHP == 0.0f) {
        lastKillerId = lastAttackerId;
        RunDeath();
    }
    // The health bar of the match screen and the duel rounds read the value
    // when they exist. Only the owner sends the reaction, so a hit makes one.
    HitPointsUpdated.Invoke(this);
    if (newHP > 0.0f && IsMine()) {
        if (NetworkView* view = networkView(); view != nullptr && view->viewId() > 0)
            view->RPC("PlayDamageReactionRPC", RpcTarget::All);
    }
}

bool CharacterMotor::WasDamagedBy(int viewId) const {
    return std::find(damagers.begin(), damagers.end(), viewId) != damagers.end();
}

void CharacterMotor::AddHealth(float amount) {
    if (!IsMine() || !std::isfinite(amount))
        return;
    playerInfo.hitPoints =
        std::min(playerInfo.hitPoints + amount, static_cast<float>(playerInfo.max_hp));
    if (NetworkView* view = networkView(); view != nullptr && view->viewId() > 0)
        view->RPC("UpdateHP", RpcTarget::All, playerInfo.hitPoints);
}

void CharacterMotor::HealFull() {
    if (auto* receiver = GetComponent<DamageReciver2>()) {
        receiver->Heal(static_cast<float>(playerInfo.max_hp));
        return;
    }
    playerInfo.hitPoints = static_cast<float>(playerInfo.max_hp);
    if (NetworkView* view = networkView(); IsMine() && view != nullptr && view->viewId() > 0)
        view->RPC("UpdateHP", RpcTarget::All, playerInfo.hitPoints);
}

// ------------------------------------------------------------------ death

void CharacterMotor::RunDeath() {
    const bool owner = IsMine();
    if (owner) {
        // Getting out of a vehicle first joins with the vehicles.
        if (BaseWeaponScript* weapon = CurrentWeapon())
            weapon->RefillAmmo();
        SendKillMessage(lastAttackerId, GetViewId());
        StopShooting();
        if (GameInputController* input = GameInputController::Get())
            input->ReleaseAllInput();
    }
    if (CharacterController* capsule = characterController.Get())
        capsule->SetEnabled(false);
    if (owner) {
        if (CharacterAudioController* voice = GetComponent<CharacterAudioController>())
            voice->PlayDeathSound();
    }
    if (CharacterAnimation* animation = Animation())
        animation->PlayDeath();
    PlayerCrashed.Invoke(this);
    if (GameController* controller = GameController::Get())
        controller->OnPlayerKilled(*this);
    isNowShooting = false;
    StartCoroutine(KillerCameraRoutine());
}

Routine CharacterMotor::KillerCameraRoutine() {
    // Ours: the killer camera looks at the view lastKillerId, or at us when
    // that view is gone.
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get();
        switcher != nullptr && IsMine()) {
        NetworkView* killer = lastKillerId > 0 ? NetworkView::Find(lastKillerId) : nullptr;
        switcher->ShowKillerCamera(killer != nullptr ? &killer->transform() : &transform());
    }
    SpawnDeathEffects();
    co_await NextFrame{};
}

void CharacterMotor::SpawnDeathEffects() {
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    PlayerClothingManager* clothing = playerClothingManager.Get();
    if (deathEffect || clothing == nullptr || pool == nullptr)
        return;
    clothing->SetBodyHidden(true);
    if (GameObject* effect = pool->TakeDeathEffect()) {
        effect->transform().SetPosition(transform().position());
        deathEffect = effect;
    }
    if (!killSXs.empty()) {
        if (AudioSource* audio = BonusAudioSource.Get())
            audio->PlayOneShot(killSXs[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(killSXs.size())))]);
    }
}

std::string CharacterMotor::KillLine(int killerViewId, int targetViewId) const {
    const CharacterMotor* killer = CharacterOnView(killerViewId);
    const NetworkView* target = NetworkView::Find(targetViewId);
    const CharacterMotor* victim =
        target != nullptr ? target->GetComponent<CharacterMotor>() : nullptr;
    const GameController* controller = GameController::Get();
    if (killer == nullptr || victim == nullptr || controller == nullptr)
        return {};
    auto name = [&](const CharacterMotor& who) {
        const Color32 colour(controller->GetTeamColorRelative(who.myTeam));
        return "<b><color=#" + GeneralUtils::ColorToHex(colour) + ">" +
               RichText::Neutralise(who.playerInfo.name) + "</color></b>";
    };
    return name(*killer) + "  killed  " + name(*victim);
}

void CharacterMotor::SendKillMessage(int killerViewId, int victimViewId) {
    if (NetworkView* view = networkView(); view != nullptr && view->viewId() > 0)
        view->RPC("WriteChatFragMsgR", RpcTarget::All, killerViewId, victimViewId);
}

void CharacterMotor::WriteChatFragMsgR(int killerViewId, int targetViewId) {
    const std::string line = KillLine(killerViewId, targetViewId);
    if (line.empty())
        return;
    Debug::Log(line);
    // On this client only, through the chat of this character's object.
    gameObject().SendMessage("PostSystemMessage", line, false);
}

// ------------------------------------------------------------------ respawn

void CharacterMotor::Respawn() {
    if (IsMine()) {
        gameObject().SetActive(true);
        if (NetworkView* view = networkView(); view != nullptr && view->viewId() > 0)
            view->RPC("RespawnRPC", RpcTarget::All);
        if (BaseWeaponScript* weapon = CurrentWeapon())
            weapon->RefillAmmo();
    }
    damagers.clear();
}

Routine CharacterMotor::RespawnRPC() {
    deathEffect = nullptr;
    lastAttackerId = 0;
    if (CharacterAnimation* animation = Animation())
        animation->OnRespawn();
    if (IsMine()) {
        HealFull();
        ArenaScript* arena = (*ArenaScript::instance).Get();
        if (arena != nullptr && GameController::gameConfigData() != nullptr) {
            const GameMode mode = MultiplayerController::gameType.Get(world());
            const bool byTeam = mode == GameMode::TeamFight || mode == GameMode::CaptureFlag;
            Transform& point =
                byTeam ? arena->GetTeamSpawnPoint(myTeam) : arena->GetRandomSpawnPoint();
            transform().SetPosition(point.position());
        }
    }
    if (PlayerWeaponManager* weapons = playerWeaponManager.Get())
        weapons->OnRespawn();
    PlayerRespawned.Invoke(this);
    co_await NextFrame{};
    if (PlayerClothingManager* clothing = playerClothingManager.Get())
        clothing->SetBodyHidden(false);
    if (CharacterController* capsule = characterController.Get())
        capsule->SetEnabled(true);
    co_await WaitForSeconds{kTagBackAfterRespawn};
    // Only our own respawn: another player's would close the prop button we are using.
    GameWindow* window = GameWindow::Get();
    if (window != nullptr && IsMine())
        window->SetAllInteractionTargetsNone();
}

}  // namespace sk
