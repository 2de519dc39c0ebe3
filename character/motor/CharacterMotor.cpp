/*
 * Holds a networked character's identity, team, look and statistics, and keeps its copies on other
 * clients in step. Start-up fills hit points, reads the spawn values and only then reports the
 * character to the match controller. After that the owner changes its state locally and sends
 * calls from the Rpcs table, whose handlers check numeric values through Accept before storing
 * them. A buffered team call can arrive before the spawn values are read, so teamSetByCall_
 * decides which of the two wins.
 */
#include "character/motor/CharacterMotor.h"
#include "character/animation/CharacterAnimation.h"
#include "character/animation/CharacterAudioController.h"

#include <cmath>
#include <string_view>

#include "character/motor/SpawnValues.h"
#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/PlayerBadge.h"
#include "core/session/StorageController.h"
#include "core/utils/DeviceTier.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/media/Renderer.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<CharacterMotor>> CharacterMotor::LocalPlayerInstance;
StaticEvent<CharacterMotor*> CharacterMotor::ScoreChanged;
StaticEvent<CharacterMotor*> CharacterMotor::HitPointsUpdated;
WorldStatic<std::function<bool()>> CharacterMotor::DamageHeld;

namespace {

constexpr float kRemoteCopyStartYaw = -100.0f;
// The skin model of a copy whose spawn values name none.
constexpr const char* kDefaultSkinModel = "Chicken";
// How long a weapon skin from the spawn values waits for a weapon.
constexpr float kWeaponSkinWaitSeconds = 5.0f;
// Hit points a peer may report; anything above is not a character's.
constexpr float kMaxReportedHitPoints = 100000.0f;
// Both ends count: 0 and 255 are taken, while -1 or 256 falls back to variant 0 in ApplyTeamLook.
constexpr int kMaxTextureIndex = 255;

// Checked on the plain number, before a peer's value is cast to TeamID. It relies on None being
// the lowest team and CounterTerrorist the highest, so a team added outside that range would be
// refused.
bool IsTeam(int team) {
    return team >= static_cast<int>(TeamID::None) &&
           team <= static_cast<int>(TeamID::CounterTerrorist);
}

// A text from a peer as this client keeps it: well-formed UTF-8.
std::string PeerText(std::string_view text) {
    return Format::SanitizeUtf8(text);
}

}  // namespace

const RpcTable& CharacterMotor::Rpcs() {
    // A character never changes hands; every call but a hit comes from its owner. The
    // team is resent on every change, so only the latest stays buffered.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("UpdStateOnNew", &CharacterMotor::UpdStateOnNew, RpcSender::Owner),
            Rpc("SyncBadgeRPC", &CharacterMotor::SyncBadgeRPC, RpcSender::Owner),
            Rpc("SynsPropsR", &CharacterMotor::SynsPropsR, RpcSender::Owner),
            Rpc("RPC_ChangeTeam", &CharacterMotor::RPC_ChangeTeam, RpcSender::Owner,
                RpcBuffering::LatestOnly),
            Rpc("RPC_ForceRespawn", &CharacterMotor::RPC_ForceRespawn, RpcSender::Owner,
                RpcBuffering::LatestOnly),
            Rpc("StartShootRPC", &CharacterMotor::StartShootRPC, RpcSender::Owner),
            Rpc("StopShootingRPC", &CharacterMotor::StopShootingRPC, RpcSender::Owner),
            Rpc("PushBulletRPC", &CharacterMotor::PushBulletRPC, RpcSender::Owner),
            Rpc("ThrowBulletRPC", &CharacterMotor::ThrowBulletRPC, RpcSender::Owner),
            Rpc("ThrowGrenadeRPC", &CharacterMotor::ThrowGrenadeRPC, RpcSender::Owner),
            Rpc("ThrowGrenadeEvR", &CharacterMotor::ThrowGrenadeEvR, RpcSender::Owner),
            // A hit is reported by the attacker's client, so anyone may send it.
            Rpc("DamageRPC", &CharacterMotor::DamageRPC, RpcSender::Anyone),
            Rpc("UpdateHP", &CharacterMotor::UpdateHP, RpcSender::Owner),
            Rpc("WriteChatFragMsgR", &CharacterMotor::WriteChatFragMsgR, RpcSender::Owner),
            Rpc("RespawnRPC", &CharacterMotor::RespawnRPC, RpcSender::Owner),
            Rpc("EnterPauseModeRPC", &CharacterMotor::EnterPauseModeRPC, RpcSender::Owner),
            Rpc("OutFromPauseModeRPC", &CharacterMotor::OutFromPauseModeRPC, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void CharacterMotor::Awake() {
    // References already set are kept; only empty ones are looked up on this object.
    if (!playerWeaponManager)
        playerWeaponManager = GetComponent<PlayerWeaponManager>();
    if (!playerClothingManager)
        playerClothingManager = GetComponent<PlayerClothingManager>();
    if (!characterController)
        characterController = GetComponent<CharacterController>();
    // Multiplies the scale the object already has, so this must run just once per character.
    if (const GameController* controller = GameController::Get())
        transform().SetLocalScale(transform().localScale() * controller->globalScaleKoeff);
    if (DeviceTier::IsWeakDevice())
        SetShadowVisible(false);
    *LocalPlayerInstance = this;
}

// Runs in stages across frames. The owner publishes its name and badge, while a remote copy turns
// to its start yaw and waits for the match controller. Both then let one more frame pass, read the
// spawn values and report to the controller. Code that needs the name or the team has to wait for
// the end of this routine.
Routine CharacterMotor::StartRoutine() {
    playerInfo.hitPoints = static_cast<float>(playerInfo.max_hp);
    if (IsMine()) {
        RoomClient& rooms = world().Service<RoomClient>();
        rooms.SetNickName(SpawnValues::LocalPlayerName());
        const BadgeManager* badges = (*BadgeManager::Instance).Get();
        if (badges != nullptr && badges->localBadge != PlayerBadge::None) {
            const std::string badge(PlayerBadgeName(badges->localBadge));
            // The badge goes out twice. The player property is what GetBadge reads on other
            // clients, and the call below updates playerInfo.badge on the copies that already
            // exist.
            if (rooms.InRoom())
                rooms.SetPlayerProperties({{"badge", Value(badge)}});
            playerInfo.badge = badge;
            if (NetworkView* view = networkView(); view != nullptr && rooms.InRoom())
                view->RPC("SyncBadgeRPC", RpcTarget::Others, badge);
        }
    } else {
        // Only the yaw is replaced; pitch and roll stay as spawned.
        const Vector3 euler = transform().localEulerAngles();
        transform().SetLocalEulerAngles({euler.x, kRemoteCopyStartYaw, euler.z});
        // Set for copies of other players' characters only; OnMasterClientSwitched relies on it to
        // leave this client's own character alone.
        isRemoteCopy = true;
        // Checks once a frame with no time limit, so a copy stays at this stage until a controller
        // exists.
        while (GameController::Get() == nullptr)
            co_await NextFrame{};
        SetShadowVisible(false);
    }
    if (GameWindow* window = GameWindow::Get())
        window->HideWaitingPlayersPanel(0);
    co_await NextFrame{};
    lastActTime = Time::time();
    currentSpeed = SpeedValue;
    // Must come before OnPlayerConnected, so that the controller meets a character that already
    // has its name, team and clothes.
    ReadSpawnData();
    startUpDone_ = true;
    if (GameController* controller = GameController::Get())
        controller->OnPlayerConnected(gameObject());
    if (AudioSource* footsteps = footstepsAudio.Get())
        footsteps->Stop();
}

void CharacterMotor::OnDestroy() {
    if (GameController* controller = GameController::Get())
        controller->RemovePlayer(*this);
    // The leave line goes to the chat of this object once the chat exists.
}

// Clears away the character of a player who left. If actors 1, 2 and 3 play and master 1 leaves
// with 2 taking over, then on client 2 the copy of 1 finds no player for its owner and is
// destroyed, while the copy of 3 stays. The other clients return at the first check.
void CharacterMotor::OnMasterClientSwitched(const Player& newMaster) {
    RoomClient& rooms = world().Service<RoomClient>();
    if (newMaster.actorNumber != rooms.LocalPlayer().actorNumber || !isRemoteCopy)
        return;
    // Only a leaver's character goes: the others' owners are still playing.
    if (rooms.GetPlayer(OwnerActor()) != nullptr)
        return;
    if (NetworkView* view = networkView())
        rooms.Destroy(*view);
}

// ------------------------------------------------------------------ accessors

Transform& CharacterMotor::GetAimPivot() const {
    // The weapon's first-person camera pivot is preferred. With no weapon in hand, or one without
    // a pivot, the character's own transform serves, so callers get a valid reference either way.
    if (const BaseWeaponScript* weapon = CurrentWeapon()) {
        if (Transform* pivot = weapon->fpsCameraPivot.Get())
            return *pivot;
    }
    return transform();
}

int CharacterMotor::GetViewId() const {
    const NetworkView* view = networkView();
    // 0 stands for a character without a network view.
    return view != nullptr ? view->viewId() : 0;
}

int CharacterMotor::OwnerActor() const {
    const NetworkView* view = networkView();
    return view != nullptr ? view->ownerActor() : 0;
}

CharacterMotor* CharacterMotor::GetLastKiller() const {
    // The killer is looked up by view id at each call and no pointer is kept, so the result is
    // null once that view is gone or when it belongs to something that is not a character.
    NetworkView* view = NetworkView::Find(lastKillerId);
    return view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
}

bool CharacterMotor::IsGrounded() const {
    const CharacterController* controller = characterController.Get();
    return controller != nullptr && controller->isGrounded();
}

std::string CharacterMotor::GetBadge() const {
    // The owner's badge comes from the local badge manager and needs no room; a copy's comes from
    // its owner's player properties. Either way "none" is returned when there is nothing to show.
    if (IsMine()) {
        const BadgeManager* badges = (*BadgeManager::Instance).Get();
        if (badges != nullptr && badges->localBadge != PlayerBadge::None)
            return std::string(PlayerBadgeName(badges->localBadge));
        return "none";
    }
    if (const NetworkView* view = networkView()) {
        if (auto owner = view->Owner()) {
            const Value* badge = owner->Property("badge");
            // The property was written by another client, so its type is checked before it is read
            // as text.
            if (badge != nullptr && badge->AsString() != nullptr)
                return PeerText(*badge->AsString());
        }
    }
    return "none";
}

void CharacterMotor::SetShadowVisible(bool visible) {
    if (GameObject* shadow = shadowPlane.Get())
        shadow->SetActive(visible);
}

BaseWeaponScript* CharacterMotor::CurrentWeapon() const {
    const PlayerWeaponManager* weapons = playerWeaponManager.Get();
    return weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
}

// Hands the verdict back so a handler can test and return in one statement. The warning names the
// call and the view but not which value failed.
bool CharacterMotor::Accept(bool ok, const char* call) const {
    if (!ok)
        world().log().Warning(std::string("Remote call '") + call + "' on view " +
                              std::to_string(GetViewId()) + " dropped: a value is out of range");
    return ok;
}

// ------------------------------------------------------------------ spawn data

std::string CharacterMotor::TeamName(TeamID team) {
    // The member name; the rooms' team names differ only for None ("none").
    return team == TeamID::None ? "None" : MultiplayerController::GetTeamName(team);
}

// Reads the values by position. Sections past the team check the list's length first, so a shorter
// list still gives the character its name and team and skips just the parts it lacks.
void CharacterMotor::ReadSpawnData() {
    const NetworkView* view = networkView();
    if (view == nullptr)
        return;
    const ValueArray& data = view->instantiationData();
    // With one value or none there is no spawn record: name, team and clothes stay as they are.
    if (data.size() <= 1)
        return;
    playerInfo.name = PeerText(SpawnValues::TextAt(data, SpawnValues::kName));
    const std::string teamText = SpawnValues::TextAt(data, SpawnValues::kTeam);
    // An empty team text leaves both the team and the team look alone; a text that names no valid
    // team is logged and becomes None.
    if (!teamText.empty()) {
        int team = 0;
        if (teamSetByCall_) {
            // A late joiner's buffered team change came first: it is newer.
        } else if (Format::TryParseInt(teamText, team) && IsTeam(team)) {
            myTeam = static_cast<TeamID>(team);
        } else {
            world().log().Warning("Character " + std::to_string(GetViewId()) +
                                  " names no team in its spawn values");
            myTeam = TeamID::None;
        }
        // Needs the final team, so it follows the choice above and also runs when the team came
        // from a call.
        ApplyTeamLook(data);
    }
    // The badge in the spawn values wins whenever its slot exists, even if the text is empty.
    // GetBadge is asked only for shorter lists.
    playerInfo.badge = data.size() > SpawnValues::kBadge
                           ? PeerText(SpawnValues::TextAt(data, SpawnValues::kBadge))
                           : GetBadge();

    // For a player called P1 without a team, the object becomes "Player_None__P1", or
    // "-------OurPlayer-------None_P1" on its owner's client.
    const std::string team = TeamName(myTeam);
    gameObject().SetName("Player_" + team + "__" + playerInfo.name);
    if (IsMine())
        gameObject().SetName("-------OurPlayer-------" + team + "_" + playerInfo.name);

    if (PlayerClothingManager* clothing = playerClothingManager.Get()) {
        // One length check, on the tail's slot, covers all seven items: they are worn together or
        // not at all. The earring has a check of its own below.
        if (data.size() > SpawnValues::kTail) {
            clothing->WearHat(SpawnValues::TextAt(data, SpawnValues::kHat));
            clothing->WearEyes(SpawnValues::TextAt(data, SpawnValues::kEyes));
            clothing->WearBeak(SpawnValues::TextAt(data, SpawnValues::kSmile));
            clothing->WearShoes(SpawnValues::TextAt(data, SpawnValues::kShoes));
            clothing->WearSuit(SpawnValues::TextAt(data, SpawnValues::kSuit));
            clothing->WearPack(SpawnValues::TextAt(data, SpawnValues::kPack));
            clothing->WearTail(SpawnValues::TextAt(data, SpawnValues::kTail));
        }
        if (data.size() > SpawnValues::kEarring)
            clothing->WearEarring(SpawnValues::TextAt(data, SpawnValues::kEarring));
        // Only the owner looks out through this head, so its own copy alone hides it, and only in
        // first person.
        const GameController* controller = GameController::Get();
        if (controller != nullptr && controller->cameraMode == CameraMode::FPS && IsMine())
            clothing->HideHead();
    }

    if (data.size() > SpawnValues::kWeaponSkin) {
        // The weapon may not be in hand yet, so the skin is left to a routine that waits for one.
        // The text is moved into it because this local ends before the routine does.
        std::string skin = SpawnValues::TextAt(data, SpawnValues::kWeaponSkin);
        if (!skin.empty())
            StartCoroutine(ApplyWeaponSkinRoutine(std::move(skin)));
    }
}

void CharacterMotor::ApplyTeamLook(const ValueArray& data) {
    // The copy shows its owner's texture variant from the values, never from
    // (or into) this device's settings of that skin.
    int index = 0;
    // A missing, non-integer or out-of-range value leaves the index at 0, so a bad number from a
    // peer costs the variant but not the team look.
    if (data.size() > SpawnValues::kTextureIndex) {
        const auto number = data[SpawnValues::kTextureIndex].ToInteger();
        if (number && *number >= 0 && *number <= kMaxTextureIndex)
            index = static_cast<int>(*number);
    }
    skinTextureIndex = index;
    if (PlayerClothingManager* clothing = playerClothingManager.Get())
        clothing->SetTeamLook(myTeam == TeamID::TeamA, GetViewId());
}

// Takes the id by value: the routine outlives its caller, and a reference would dangle after the
// first wait.
Routine CharacterMotor::ApplyWeaponSkinRoutine(std::string skinId) {
    const float until = Time::time() + kWeaponSkinWaitSeconds;
    while (CurrentWeapon() == nullptr && Time::time() < until)
        co_await NextFrame{};
    // Asked again because the loop also ends when the time runs out. With still no weapon after
    // five seconds, the skin is dropped.
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->ApplySkin(skinId);
}

// ------------------------------------------------------------------ statistics

void CharacterMotor::SetScore(int score) {
    // Replaces the total and tells listeners, but leaves the team's score alone, which makes it
    // fit for resets and values received from the owner.
    playerInfo.score = score;
    ScoreChanged.Invoke(this);
}

void CharacterMotor::AddScore(int n) {
    // Points earned in play also count for the team, through the controller. Nothing is sent from
    // here: other clients learn the new score with the next SendStats or state call.
    playerInfo.score += n;
    if (GameController* controller = GameController::Get())
        controller->AddCharacterScore(n, myTeam);
    ScoreChanged.Invoke(this);
}

void CharacterMotor::AddKill() {
    ++fragsCount;
    SendStats();
    // The kill sound is for the player who made the kill, so it plays on the owner's client only.
    if (IsMine()) {
        if (CharacterAudioController* voice = GetComponent<CharacterAudioController>())
            voice->PlayKillSound();
    }
}

CharacterAnimation* CharacterMotor::Animation() const {
    return GetComponent<CharacterAnimation>();
}

void CharacterMotor::AddAssist() {
    ++playerInfo.killAssistsCount;
    SendStats();
}

void CharacterMotor::AddDeath() {
    ++playerInfo.deathCount;
    SendStats();
}

void CharacterMotor::ResetStats() {
    fragsCount = 0;
    playerInfo.deathCount = 0;
    playerInfo.killAssistsCount = 0;
    // Sets the score through SetScore so that listeners hear of the reset, and before SendStats so
    // that the zero goes out with the other counts.
    SetScore(0);
    SendStats();
}

void CharacterMotor::ResetStatsAndHealth() {
    // A copy must not reset itself; it follows what its owner sends.
    if (!IsMine())
        return;
    HealFull();
    ResetStats();
}

void CharacterMotor::SendStats() {
    NetworkView* view = networkView();
    if (view == nullptr || !world().Service<RoomClient>().InRoom())
        return;
    // The order has to match the parameters of SynsPropsR: kills, assists, deaths, score. All four
    // are ints, so a swap would compile and mix up the statistics.
    view->RPC("SynsPropsR", RpcTarget::Others, fragsCount, playerInfo.killAssistsCount,
              playerInfo.deathCount, playerInfo.score);
}

// Sends a snapshot of the current state for someone who has just joined. It goes to all the
// others, so clients already in the room apply the same values again.
void CharacterMotor::SendStateToNewPlayer() {
    NetworkView* view = networkView();
    if (!IsMine() || view == nullptr || !world().Service<RoomClient>().InRoom())
        return;
    const BaseWeaponScript* weapon = CurrentWeapon();
    // An empty id means no weapon in hand; the skin is then left empty too, and the receiver skips
    // it.
    const std::string gunId = weapon != nullptr ? weapon->GetWeaponId() : std::string();
    const std::string gunSkin =
        gunId.empty() ? std::string() : StorageController::GetWeaponSkin(gunId);
    view->RPC("UpdStateOnNew", RpcTarget::Others, playerInfo.hitPoints, fragsCount,
              playerInfo.score, mySittingCarViewId, gunId, gunSkin);
}

// ------------------------------------------------------------------ state and statistics calls

void CharacterMotor::UpdStateOnNew(float newHP, int frags, int score, int myCurrentSittingCar,
                                   std::string gunId, std::string gunSkinId) {
    // Checked before anything is stored, so a bad call changes nothing. Hit points must lie
    // between 0 and 100000, which also shuts out NaN and infinity, and -1 is allowed for the
    // vehicle because it means not seated.
    if (!Accept(std::isfinite(newHP) && newHP >= 0.0f && newHP <= kMaxReportedHitPoints &&
                    frags >= 0 && myCurrentSittingCar >= -1,
                "UpdStateOnNew"))
        return;
    playerInfo.hitPoints = newHP;
    SetScore(score);
    fragsCount = frags;
    if (myCurrentSittingCar != -1) {
        // Seated: the vehicles place the character once they exist; without
        // the vehicle only the seat flag and the shadow change.
        isInCar = true;
        SetShadowVisible(false);
    }
    if (PlayerWeaponManager* weapons = playerWeaponManager.Get())
        weapons->SelectWeaponByIdRemote(gunId);
    // The weapon is fetched after the selection above, so the skin goes on the newly chosen one
    // and not on whatever was held before.
    if (BaseWeaponScript* weapon = CurrentWeapon(); weapon != nullptr && !gunSkinId.empty())
        weapon->ApplySkin(gunSkinId);
}

void CharacterMotor::SyncBadgeRPC(std::string badgeStr) {
    playerInfo.badge = PeerText(badgeStr);
    // The floating name tag of this character shows it once name tags exist.
}

void CharacterMotor::SynsPropsR(int killsCount, int assistsCount, int deathsCount, int score) {
    if (!Accept(killsCount >= 0 && assistsCount >= 0 && deathsCount >= 0, "SynsPropsR"))
        return;
    // Stores totals rather than differences, so a repeated call does no harm and a lost one is
    // made good by the next.
    fragsCount = killsCount;
    playerInfo.deathCount = deathsCount;
    playerInfo.killAssistsCount = assistsCount;
    SetScore(score);
    if (GameWindow* window = GameWindow::Get())
        window->RefreshScores();
}

void CharacterMotor::RPC_ForceRespawn() {
    // Only the owner moves its character; the copies follow its "RespawnRPC".
    // Reviving the dead here would skip the death screen.
    if (IsMine() && IsAlive())
        Respawn();
}

void CharacterMotor::RPC_ChangeTeam(int team) {
    if (!Accept(IsTeam(team), "RPC_ChangeTeam"))
        return;
    myTeam = static_cast<TeamID>(team);
    // Tells ReadSpawnData to keep this team. If a player spawned as one team and changed to
    // another, a late joiner may get this call before its copy has read the older spawn values.
    teamSetByCall_ = true;
    // TeamA is tinted blue and every other team red, None included. Without a renderer the team
    // still changes.
    if (Renderer* renderer = GetComponentInChildren<Renderer>(true))
        renderer->material()->SetColor(myTeam == TeamID::TeamA ? Color(0, 0, 1, 1)
                                                               : Color(1, 0, 0, 1));
}

}  // namespace sk
