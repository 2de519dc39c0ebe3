#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "character/clothing/PlayerClothingManager.h"
#include "character/damage/BodyPart.h"
#include "character/damage/IHealthOwner.h"
#include "character/motor/CameraMode.h"
#include "character/motor/IBodyguard.h"
#include "character/motor/IShotSender.h"
#include "character/motor/StateBuffer.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "core/catalogue/TeamID.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/Player.h"
#include "platform/ui/Sprite.h"

namespace sk {

class CharacterAnimation;
class Vehicle;

// Sounds of pickups, kills and the character's own moves.
struct BonusSounds {
    AudioClip lifeHeart;
    AudioClip ammo;
    AudioClip jump;
    AudioClip grounded;
};

// The networked player character: one per player in a match, instantiated by
// its owner's client and copied on every other client. The owner simulates it
// (movement, shooting); every other copy is placed from the owner's state
// stream, played back StateBuffer::kDelay behind the shared clock. Its remote
// calls are accepted only from the owner, but for a hit ("DamageRPC"), which
// the attacker's client reports.
//
// Implementation: CharacterMotor.cpp (identity, start-up, spawn data, state
// and statistics calls, leaving), CharacterMotorStream.cpp (state stream and
// interpolation), CharacterMotorControl.cpp (movement, aim, shots, grenades),
// CharacterMotorHealth.cpp (hit points, damage, death and respawn).
class CharacterMotor : public Networked<CharacterMotor>, public IShotSender, public IHealthOwner {
public:
    // Grenade type bytes of the throw calls.
    static constexpr std::uint8_t kFragGrenade = 2;
    static constexpr std::uint8_t kSmokeGrenade = 4;
    static constexpr std::uint8_t kMolotov = 5;
    static constexpr std::uint8_t kPresent = 6;
    // Stream positions beyond this distance from the origin (metres) are not
    // on any map and are dropped.
    static constexpr float kMaxCoordinate = 10000.0f;
    // Degrees per second of the turn toward the aim point.
    static constexpr float kTurnSpeed = 600.0f;

    // A character's identity and counters. (Nested: the room service's wire
    // record of a player already bears the plain name.)
    struct PlayerInfo {
        std::string name = "Player";
        float hitPoints = 0.0f;  // set to max_hp at start-up
        Sprite playerIcon;
        int max_hp = 70;
        int deathCount = 0;
        int killAssistsCount = 0;
        int score = 0;
        std::string badge = "none";
    };

    static const RpcTable& Rpcs();

    // The last character whose component was created on this client (a remote
    // copy as well as our own).
    static WorldStatic<Handle<CharacterMotor>> LocalPlayerInstance;
    // Raised whenever a character's score is set or added to.
    static StaticEvent<CharacterMotor*> ScoreChanged;
    // Raised on every client for each "UpdateHP" a copy takes (the duel
    // rounds hear it on the master).
    static StaticEvent<CharacterMotor*> HitPointsUpdated;
    // Set by the battle-royale lobby: while it answers true, characters take
    // no damage.
    static WorldStatic<std::function<bool()>> DamageHeld;
    static bool IsDamageHeld();

    // ---- fields, in the order of the character's record ----
    Vector2 moveNormalDir;  // x strafe, y forward, each in [-1, 1]
    float vertVelocity = 0.0f;
    Handle<CharacterController> characterController;
    float gravity = 20.0f;
    float SpeedValue = 6.0f;
    float currentSpeed = 0.0f;
    float jumpSpeed = 11.0f;
    float MAX_NEGATIVE_SPEED_VALUE = 30.0f;
    int fragsCount = 0;
    Handle<GameObject> shadowPlane;
    BonusSounds bonusSounds;
    Handle<AudioSource> BonusAudioSource;
    Handle<AudioSource> footstepsAudio;
    Event<CharacterMotor*> PlayerCrashed;
    Event<CharacterMotor*> PlayerRespawned;
    Event<Vehicle*> PlayerSitCar;
    Event<Vehicle*> PlayerLeaveCar;
    // Owner side: the attacker's view id of each accepted hit.
    Event<CharacterMotor*, int> DamagedBySomeone;
    PlayerInfo playerInfo;
    Handle<PlayerWeaponManager> playerWeaponManager;
    Handle<PlayerClothingManager> playerClothingManager;
    float timeInAir = 0.0f;
    Handle<Transform> bodyContainer;
    Handle<Transform> hudPivot;  // where the floating name tag sits
    bool isJetFlying = false;
    bool isInPauseMode = false;
    float lastActTime = 0.0f;
    TeamID myTeam = TeamID::None;
    bool isNowShooting = false;
    int lastAttackerId = 0;
    int lastKillerId = 0;
    std::vector<int> damagers;
    int mySittingCarViewId = -1;
    bool isInCar = false;
    bool isRemoteCopy = false;
    float lastAtGunPointTime = 0.0f;
    StateBuffer stateBuffer;
    // The most recent stream record.
    Vector3 lastReceivedPosition;
    float lastReceivedYaw = 0.0f;
    float lastReceivedSpineAngle = 0.0f;
    // The spine pitch last shown on a remote copy (the animation bends the
    // top body by it).
    float spineAngle = 0.0f;
    Vector3 aimPoint;
    bool isTurningToAim = false;
    float bodyVertAngle = 0.0f;
    float lastShootTime = -1000.0f;
    std::vector<AudioClip> killSXs;
    Handle<GameObject> deathEffect;
    bool isPaused = false;
    LayerMask shadowPlaneLayers;
    Handle<Transform> grenagePivot;
    std::uint8_t pendingGrenadeType = 0;
    Handle<GameObject> thrownGrenade;  // the last grenade this character threw
    bool isImmortal = false;
    // The owner's skin texture variant from the spawn values (the look shows
    // it; a peer's value never reaches our own settings).
    int skinTextureIndex = 0;
    // The velocity of the last move.
    Vector3 lastVelocity;
    // The bodyguard this client spawned for the character (empty elsewhere).
    Handle<IBodyguard> myBodyguard;

    // ---- lifecycle ----
    void Awake() override;
    Routine StartRoutine() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;

    // ---- accessors ----
    Transform& GetAimPivot() const;
    float GetHitPoints() const { return playerInfo.hitPoints; }
    int GetViewId() const;
    // The owner's actor number (0 without a view).
    int OwnerActor() const;
    CharacterMotor* GetLastKiller() const;
    bool IsAlive() const { return playerInfo.hitPoints > 0.0f; }
    bool IsGrounded() const;
    // The start-up has run: the spawn values are read and the character is
    // registered with the match controller.
    bool StartUpDone() const { return startUpDone_; }
    // Our own character: the local badge's name when it has one; another:
    // its owner's player property "badge"; else "none".
    std::string GetBadge() const;
    void SetShadowVisible(bool visible);
    Bodyguard* GetBodyguard() const {
        IBodyguard* guard = myBodyguard.Get();
        return guard != nullptr ? guard->AsBodyguard() : nullptr;
    }

    // ---- statistics ----
    void SetScore(int score);
    void AddScore(int n);
    void AddKill();
    void AddAssist();
    void AddDeath();
    void ResetStats();
    // Owner only: full health, then the counters to 0.
    void ResetStatsAndHealth();
    // "SynsPropsR" with the counters to the other copies.
    void SendStats();
    // Owner only: "UpdStateOnNew" to the others, for a character that joined.
    void SendStateToNewPlayer();

    // ---- pause during match phases (CharacterMotorPause.cpp) ----
    // Parks the character: the owner's update stops and, on foot, it waits
    // at the arena's hidden point.
    void EnterPauseMode();
    // Back in play: the owner, on foot, goes to a spawn point of its team.
    void LeavePauseMode();
    // Every copy: paused (its weapon stops firing), and back in play.
    void EnterPauseModeRPC();
    void OutFromPauseModeRPC();

    // ---- sight and shadow (CharacterMotorSight.cpp) ----
    // How far the owner's sight pass looks, and the blob shadow finds ground.
    static constexpr float kSightDistance = 120.0f;
    static constexpr float kShadowDepth = 10.0f;
    // Owner, every frame: marks the characters its sight meets (their name
    // tags may show); a team mate in a team fight always.
    void UpdateLineOfSight();
    // Every copy, after the animation: the shadow on the ground below, or none.
    void UpdateBlobShadow();

    // ---- bodyguard (CharacterMotorBodyguard.cpp) ----
    // Where a called bodyguard appears, metres ahead and to the left.
    static constexpr float kBodyguardAhead = 3.0f;
    static constexpr float kBodyguardLeft = 2.0f;
    // Owner: the catalogue's bodyguard for the item, for every client,
    // guarding this character (a bodyguard already there goes first).
    void SpawnBodyguard(const std::string& itemId);
    // The bodyguard goes for every client, when there is one.
    void DestroyCurrentBodyguard();

    // ---- the master client changed (called by the match controller) ----
    void OnMasterClientSwitched(const Player& newMaster);

    // ---- movement and local control (owner) ----
    void Jump();
    // From the third-person camera every frame: its position + 10 m ahead.
    void SetAimPoint(Vector3 point, CamMode mode);
    // Degrees between the body's yaw and the yaw toward the aim point, along
    // the shorter arc (0 when the aim point is the position).
    float GetAimAngleOffset() const;
    // Turns the body toward the aim point, then runs `action` (may be empty).
    void TurnToAimThen(std::function<void()> action);
    virtual void StartShooting(float strength);
    virtual void StopShooting();
    void AutoShootStart();
    void AutoShootStop();
    // Animation events.
    void FireCurrentWeapon();
    void MeleeStrikeEvent();
    void SendPushBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) override;
    virtual void SendThrowBullet(Vector3 position, Vector3 eulerAngles, float strength);
    void ThrowGrenade(int type);
    // The throw animation's release event.
    void ReleaseGrenade();
    void NextWeapon(int n);
    void SelectWeaponIndex(int i);
    void ShowCurrentWeapon();

    // ---- health, damage, death and respawn (CharacterMotorHealth.cpp) ----
    // From the body-part receivers: ignored while the battle-royale lobby
    // waits; `part` is not used.
    virtual void ApplyDamageChecked(float dmg, BodyPart part, int fromWhom);
    // On the attacker's client: the guards, then "DamageRPC" to all copies.
    void ApplyDamage(float amount, int fromViewId) override;
    // Owner only: hit points up to max_hp, sent as "UpdateHP".
    void AddHealth(float amount) override;
    // The attacker's view id is among this life's damagers (assist credit).
    bool WasDamagedBy(int viewId) const;
    // Owner: back to life at the mode's spawn point; every caller clears the
    // damagers.
    void Respawn();
    // Owner: the kill line to every copy.
    void SendKillMessage(int killerViewId, int victimViewId);
    // The kill line as the chat shows it, empty when it cannot be written.
    std::string KillLine(int killerViewId, int targetViewId) const;
    // Heals to full through the character's damage receiver (or directly).
    void HealFull();

    // ---- remote calls (each also runs on the sender where it goes to All) ----
    void DamageRPC(float dmg, int fromWhom);
    void UpdateHP(float newHP);
    void WriteChatFragMsgR(int killerViewId, int targetViewId);
    Routine RespawnRPC();
    void UpdStateOnNew(float newHP, int frags, int score, int myCurrentSittingCar,
                       std::string gunId, std::string gunSkinId);
    void SyncBadgeRPC(std::string badgeStr);
    void SynsPropsR(int killsCount, int assistsCount, int deathsCount, int score);
    void RPC_ChangeTeam(int team);
    // After a team change from the players list: the owner's living character
    // respawns (at its new team's point); a dead one waits for its own respawn.
    void RPC_ForceRespawn();
    void StartShootRPC(float strength);
    void StopShootingRPC();
    void PushBulletRPC(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);
    void ThrowBulletRPC(Vector3 position, Vector3 eulerAngles, float strength);
    void ThrowGrenadeRPC(std::uint8_t grenadeType);
    void ThrowGrenadeEvR(Vector3 position, Vector3 direction, std::uint8_t grenadeType);

private:
    // Start-up.
    void ReadSpawnData();
    void ApplyTeamLook(const ValueArray& data);
    Routine ApplyWeaponSkinRoutine(std::string skinId);
    static std::string TeamName(TeamID team);
    // The current weapon when the character has a weapon manager, else nullptr.
    BaseWeaponScript* CurrentWeapon() const;
    // The character's animation (a sibling), or nullptr.
    CharacterAnimation* Animation() const;
    // Drops a peer's call whose numbers cannot be used; true when it may run.
    bool Accept(bool ok, const char* call) const;

    // Stream.
    void ReadState(ViewStream& stream);
    void Interpolate();
    void WarnBadState(const char* what);

    // Health.
    void RunDeath();
    Routine KillerCameraRoutine();
    void SpawnDeathEffects();
    bool IsAttackerOfOurTeam(int attackerViewId) const;

    // Control.
    void OwnerUpdate();
    void ApplyGravity(bool grounded);
    void MoveBody();
    Routine JumpRoutine();
    Routine TurnToAimRoutine(std::function<void()> action);
    void FaceYawOf(const Quaternion& rotation);
    bool IsThirdPerson() const;

    Vector2 lastInput_;
    // "RPC_ChangeTeam" ran (before the spawn values were read, for a late joiner).
    bool teamSetByCall_ = false;
    bool startUpDone_ = false;
    double lastBadStateWarning_ = -1e9;
};

}  // namespace sk
