/*
 * Plays a match without a person by feeding our character input after each frame. AfterFrame
 * drives it all: it waits for a map, picks a team once, waits for the character, then turns
 * PatternAt's timed moves into stick, aim and jump and leaves the firing to Fight. Times are game
 * time counted from the character's appearance. The counters filled by the damage and death events
 * and by Fight end up in the lines sent to the output. The order within a frame matters, since
 * Fight may replace the aim point set just before it.
 */
#include "app/game/AutoplayDriver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "character/cameras/FPSCamera.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

constexpr double kCycleSeconds = 6.0;
constexpr double kJumpEverySeconds = 3.0;
constexpr double kJumpAtSeconds = 1.5;
constexpr float kAimDistance = 10.0f;
constexpr float kChestHeight = 1.2f;

std::string TeamLabel(TeamID team) {
    return team == TeamID::None ? "no team" : MultiplayerController::GetTeamName(team);
}

}  // namespace

// Depends on its arguments alone. The turns of a cycle cancel out: 45 degrees a second for two
// seconds, then 90 back in one. So do the strafes, 1.5 seconds each way, which leaves the forward
// walk as the net move.
AutoplayDriver::Input AutoplayDriver::PatternAt(double seconds, double frameTime) {
    Input input;
    const double phase = std::fmod(seconds, kCycleSeconds);
    if (phase < 2.0) {
        input.move = Vector2(0, 1);
        input.turnRate = 45.0f;
    } else if (phase < 3.0) {
        input.turnRate = -90.0f;
    } else if (phase < 4.5) {
        input.move = Vector2(1, 0);
    } else {
        input.move = Vector2(-1, 0);
    }
    const double jumpPhase = std::fmod(seconds, kJumpEverySeconds);
    // True in the one frame that crosses the moment. With frames of 0.1 s, 4.55 s has a phase of
    // 1.55 and the frame before had 1.45, so it jumps; at 4.65 s the earlier phase is 1.55 and it
    // does not.
    input.jump = jumpPhase >= kJumpAtSeconds && jumpPhase - frameTime < kJumpAtSeconds;
    input.shoot = seconds >= kFightAfterSeconds &&
                  ((phase >= 0.5 && phase < 1.5) || (phase >= 3.5 && phase < 4.5));
    return input;
}

AutoplayDriver::AutoplayDriver(World& world, bool enabled, Output output)
    : world_(world), enabled_(enabled), output_(std::move(output)) {}

void AutoplayDriver::Say(const std::string& line) {
    if (output_)
        output_(line);
}

// Gives an empty string without a game controller and "0 characters" when there is one but nobody
// is in the map.
std::string AutoplayDriver::CharactersLine(World& world) {
    World::Scope scope(world);
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return {};
    std::vector<CharacterMotor*> characters = controller->GetAllPlayers();
    // A fixed order keeps the line the same when only the list's order changes; AfterFrame prints
    // it on every difference.
    std::sort(characters.begin(), characters.end(), [](CharacterMotor* a, CharacterMotor* b) {
        return a->OwnerActor() < b->OwnerActor();
    });
    std::vector<std::string> entries;
    for (CharacterMotor* character : characters) {
        entries.push_back("actor " + std::to_string(character->OwnerActor()) + " " +
                          detail::LogSafe(character->playerInfo.name, 64) + " (" +
                          TeamLabel(character->myTeam) + ")");
    }
    return std::to_string(entries.size()) + (entries.size() == 1 ? " character" : " characters") +
           (entries.empty() ? "" : ": " + Format::Join(", ", entries));
}

std::optional<int> AutoplayDriver::AfterFrame() {
    if (!enabled_)
        return std::nullopt;
    // Entered before the lookups below, which take no world as an argument.
    World::Scope scope(world_);
    GameController* controller = GameController::Get();
    MultiplayerController* rooms = (*MultiplayerController::instance).Get();
    if (controller == nullptr || rooms == nullptr) {
        teamChosen_ = false;  // a new map is a new match
        spawnedNoted_ = false;
        return std::nullopt;
    }
    // Set before the choice is made, so a match gets one choice even while the character takes
    // many frames to appear.
    if (!teamChosen_) {
        teamChosen_ = true;
        const int actor = world_.Service<RoomClient>().LocalPlayer().actorNumber;
        // Capture the flag and knives only are played by teams as well.
        const GameMode mode = *MultiplayerController::gameType;
        const bool byTeam = GameController::SpawnsByTeam(mode) || mode == GameMode::CaptureFlag ||
                            mode == GameMode::OnlyKnifes;
        // In team modes actor 1 goes to TeamA and actor 2 to TeamB, so two clients with
        // neighbouring numbers become opponents.
        const TeamID team = !byTeam ? TeamID::None : actor % 2 == 1 ? TeamID::TeamA : TeamID::TeamB;
        Say("autoplay: choosing " + TeamLabel(team));
        rooms->SelectTeam(team);
    }
    CharacterMotor* ours = controller->OurPlayer.Get();
    if (ours == nullptr || !ours->StartUpDone())
        return std::nullopt;
    const double now = Time::timeAsDouble();
    if (!subscribed_) {
        subscribed_ = true;
        ours->DamagedBySomeone.Subscribe(*ours, [this](CharacterMotor*, int) { ++hitsTaken_; });
        ours->PlayerCrashed.Subscribe(*ours, [this](CharacterMotor*) { ++deaths_; });
    }
    // Restarts the clock for this match: the pattern begins at its first step, and the reports
    // count from here. The yaw starts from where the character already faces, so the aim does not
    // jump.
    if (!spawnedNoted_) {
        spawnedNoted_ = true;
        spawnedAt_ = now;
        nextReport_ = kReportSeconds;
        aimYaw_ = ours->transform().eulerAngles().y;
        Say("autoplay: our character is in the match");
    }
    // A period's end parks our character behind the final table; a player
    // looks at it, then plays on.
    if (controller->IsLevelFinished) {
        // A negative value means no wait is running. The first finished frame notes the time and a
        // later one acts; if the level still counts as finished after that, a new wait begins.
        if (finishedSince_ < 0)
            finishedSince_ = now;
        else if (now - finishedSince_ >= kPlayOnSeconds) {
            finishedSince_ = -1.0;
            Say("autoplay: the period ended; playing on");
            controller->ContinueAfterPeriodEnd();
        }
    }
    const double seconds = now - spawnedAt_;
    const float frame = Time::deltaTime();
    Input input = PatternAt(seconds, frame);
    // While we are dead or nobody else is alive, the last distance is kept and the pattern steers
    // alone.
    if (const CharacterMotor* other = ours->IsAlive() ? NearestOther(*ours) : nullptr) {
        const Vector3 to = other->transform().position() - ours->transform().position();
        nearest_ = to.magnitude();
        // Yaw 0 looks along +z, so the x difference is the first argument: a target straight along
        // +x gives 90 degrees. The turn is dropped because it would pull the walk off the target.
        if (seconds >= kFightAfterSeconds && nearest_ > kCloseInDistance) {
            // Each walk of the cycle starts facing the aim, so it heads there.
            aimYaw_ = Mathf::Atan2(to.x, to.z) * Mathf::Rad2Deg;
            input.turnRate = 0.0f;
        }
    }
    aimYaw_ = Mathf::Repeat(aimYaw_ + input.turnRate * frame, 360.0f);
    // Autoplay holds the stick: the on-screen one gives way to the pattern,
    // and the first-person view turns the body to the aim as a drag on the
    // look area would.
    if (GameInputController* controls = GameInputController::Get()) {
        if (JoystickController* stick = controls->myJoystick.Get())
            stick->SetEnabled(false);
        controls->SetMoveInput(input.move);
        if (const FPSCamera* view = FPSCamera::Get(); view != nullptr && view->rotationStarted) {
            // Base angle plus offset is the view's yaw, so adding the remaining difference brings
            // it onto the aim. With a base of 90, an offset of 10 and an aim of 120, the offset
            // grows by 20 to 30.
            controls->moveOffset.x +=
                Mathf::DeltaAngle(view->baseAngles.y + controls->moveOffset.x, aimYaw_);
            controls->offsetAtDragStart = controls->moveOffset;
        }
    } else {
        ours->moveNormalDir = input.move;
    }
    const Vector3 at = ours->transform().position();
    // A point straight ahead at our own height. It has to be set before Fight, which replaces it
    // with the target's chest while firing.
    ours->SetAimPoint(at + Quaternion::Euler(0, aimYaw_, 0) * Vector3(0, 0, kAimDistance),
                      CamMode::TPSnear);
    if (input.jump)
        ours->Jump();
    if (!ours->IsAlive()) {
        // The same kind of timer as for the period's end: after a respawn call it is cleared, so a
        // character still dead waits the full time again.
        if (deadSince_ < 0)
            deadSince_ = now;
        else if (now - deadSince_ >= kRespawnSeconds) {
            deadSince_ = -1.0;
            ours->Respawn();
        }
    } else {
        // A finished level passes false, which makes Fight release a trigger that is still held.
        Fight(*ours, input.shoot && !controller->IsLevelFinished);
    }

    const std::string characters = CharactersLine(world_);
    if (characters != lastCharacters_) {
        lastCharacters_ = characters;
        Say("autoplay: " + characters);
    }
    // Prints one report a frame at most and labels it with its due time. After a stall from 9 to
    // 31 seconds, the reports for 10, 20 and 30 come out in successive frames.
    if (seconds >= nextReport_) {
        const std::string at =
            "autoplay: " + std::to_string(static_cast<int>(nextReport_)) + " s, ";
        Say(at + characters);
        Say(at + CombatLine());
        nextReport_ += kReportSeconds;
    }
    return std::nullopt;
}

// No entry is compared with ours, so the result is another character only as long as Players
// leaves ours out.
const CharacterMotor* AutoplayDriver::NearestOther(const CharacterMotor& ours) {
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return nullptr;
    const Vector3 at = ours.transform().position();
    const CharacterMotor* nearest = nullptr;
    float distance = 0.0f;
    for (const Handle<CharacterMotor>& other : controller->Players) {
        if (!other || !other->IsAlive())
            continue;
        const float d = Vector3::Distance(at, other->transform().position());
        // The null test lets the first candidate in whatever its distance; of two equally near,
        // the earlier one stays.
        if (nearest == nullptr || d < distance) {
            nearest = other.Get();
            distance = d;
        }
    }
    return nearest;
}

void AutoplayDriver::Fight(CharacterMotor& ours, bool shoot) {
    const CharacterMotor* target = NearestOther(ours);
    if (target != nullptr) {
        const Vector3 chest = target->transform().position() + Vector3(0, kChestHeight, 0);
        // Updated even between bursts, so the first shot of the next one already has the current
        // target.
        ours.playerWeaponManager->bulletTargetPoint = chest;
        if (shoot)
            ours.SetAimPoint(chest, CamMode::TPSnear);
    }
    // Acts only on a change: a held trigger is not started again, and a lost target releases it as
    // the end of a burst does.
    if (shoot && target != nullptr && !ours.isNowShooting) {
        ours.StartShooting(0.0f);
        // Counts a burst only if the character really began to shoot, since the start may have no
        // effect.
        bursts_ += ours.isNowShooting ? 1 : 0;
    } else if ((!shoot || target == nullptr) && ours.isNowShooting) {
        ours.StopShooting();
    }
}

std::string AutoplayDriver::CombatLine() const {
    std::string line = "combat: " + std::to_string(bursts_) + " bursts, " +
                       std::to_string(hitsTaken_) + " hits taken, " + std::to_string(deaths_) +
                       " deaths";
    // Adding a half before the cast rounds to the nearest metre: 8.6 becomes 9.
    if (nearest_ >= 0.0f)
        line += ", nearest " + std::to_string(static_cast<int>(nearest_ + 0.5f)) + " m";
    // The count is left out both when no query was set and when the query has no answer.
    if (bufferedCalls_) {
        if (std::optional<std::size_t> buffered = bufferedCalls_())
            line += ", " + std::to_string(*buffered) + " buffered calls";
    }
    return line;
}

}  // namespace sk
