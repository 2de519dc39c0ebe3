/*
 * Drives whole matches across several game worlds in one process. Each world is first given its
 * scenes, templates and multiplayer controller, then a login and stream rates. Work inside a world
 * goes through On, which makes that world current, and the waiting helpers step the bed until a
 * condition holds, returning false if it does not come about. StartMatch chains them in the order
 * a match needs: host, enter, choose teams, then wait until every world lists every character. The
 * damage helpers rely on that last state.
 */
#include "match/controller/testing/MatchBed.h"

#include <mutex>

#include "content/characters/CharacterTemplates.h"
#include "content/hud/social/SocialHud.h"
#include "content/hud/window/HudTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/pickups/PickupContent.h"
#include "match/controller/MatchScene.h"
#include "platform/base/Format.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/roomclient/NetworkView.h"

namespace sk::testing {

namespace {

void PrepareMatchWorld(World& world) {
    // The part list is shared by the whole process while this function runs for each world, so
    // without the guard a second world would register the parts again. What follows the guard
    // belongs to one world and must run each time.
    static std::once_flag once;
    std::call_once(once, [] {
        HudTemplates::RegisterMapPart();
        MapSceneBuilder::AddPart("Match", [](World& w) { MatchScene::AddObjects(w); });
        MapSceneBuilder::AddPart("Social", [](World& w) { SocialHud::AddObjects(w); });
        MapSceneBuilder::AddPart("Pickups", [](World& w) { PickupContent::AddObjects(w); });
    });
    MapSceneBuilder::AddTo(world.scenes());
    // Leaving a match loads this scene by name, so it needs a builder even though it holds
    // nothing.
    world.scenes().AddBuilder(MultiplayerController::kMainMenuScene, [](World&) {});
    CharacterTemplates::AddTo(world.templates());
    world.CreateGameObject("MultiplayerController").AddComponent<MultiplayerController>();
}

}  // namespace

MatchBed::MatchBed(std::size_t worlds, int streamRate, LinkConditions conditions, float frameTime)
    : RoomTestBed(worlds, conditions, frameTime, PrepareMatchWorld), streamRate_(streamRate) {
    for (std::size_t i = 0; i < worlds; ++i)
        PreparePlayer(i);
    Step();  // the controllers start
}

void MatchBed::PreparePlayer(std::size_t i) {
    World& w = world(i);
    const std::string name = "n" + std::to_string(i);
    w.preferences().SetString("login", name);
    w.preferences().SetString("PlayerName", name);
    w.preferences().SetString("SelectedPlayer", "chicken");
    RoomClient& rooms = client(i);
    rooms.SetSendRate(streamRate_);
    rooms.SetSerializationRate(streamRate_);
    // The token source is set with world i current, so each world keeps its own: world 2 answers
    // "tok:u2".
    On(i, [i] {
        *MultiplayerController::sessionTokenSource = [i] { return "tok:u" + std::to_string(i); };
    });
}

std::size_t MatchBed::AddPlayer() {
    const std::size_t i = AddWorld();
    PreparePlayer(i);
    Step();
    return i;
}

MultiplayerController& MatchBed::mc(std::size_t i) {
    return *MultiplayerController::instance.Get(world(i)).Get();
}

GameController* MatchBed::controller(std::size_t i) {
    return GameController::instance.Get(world(i)).Get();
}

bool MatchBed::ConnectToLobby(std::size_t i) {
    On(i, [&] { mc(i).Connect(); });
    return StepUntil([&] { return client(i).InLobby(); });
}

bool MatchBed::Host(std::size_t i, const std::string& name, GameMode mode, MapID map) {
    if (!ConnectToLobby(i))
        return false;
    On(i, [&] {
        *MultiplayerController::gameType = mode;
        mc(i).selectedMapID = map;
        mc(i).CreatePublicRoom(name, 20);
    });
    // Being in the room is not enough: the map scene loads separately, and the match controller
    // exists only once it is built. Callers may use controller(i) after a true result.
    return StepUntil([&] {
        return client(i).InRoom() && controller(i) != nullptr && !world(i).scenes().loadPending();
    });
}

bool MatchBed::Enter(std::size_t i, const std::string& name, GameMode mode) {
    if (!ConnectToLobby(i))
        return false;
    On(i, [&] {
        *MultiplayerController::gameType = mode;
        mc(i).JoinRoomByName(name, "");
    });
    return StepUntil([&] {
        return client(i).InRoom() && controller(i) != nullptr && !world(i).scenes().loadPending();
    });
}

bool MatchBed::ChooseTeam(std::size_t i, TeamID team) {
    On(i, [&] { mc(i).SelectTeam(team); });
    return StepUntil([&] {
        GameController* c = controller(i);
        CharacterMotor* ours = Ours(i);
        return c != nullptr && ours != nullptr && ours->StartUpDone();
    });
}

TeamID MatchBed::TeamFor(GameMode mode, std::size_t index) {
    if (!GameController::SpawnsByTeam(mode))
        return TeamID::None;
    // Teams alternate by index: worlds 0, 1 and 2 get A, B and A.
    return index % 2 == 0 ? TeamID::TeamA : TeamID::TeamB;
}

bool MatchBed::StartMatch(GameMode mode, MapID map, const std::string& name) {
    if (!Host(0, name, mode, map))
        return false;
    // World 0 has to host first, because the others join its room by name. All of them are in the
    // map before anyone chooses a team.
    for (std::size_t i = 1; i < size(); ++i) {
        if (!Enter(i, name, mode))
            return false;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        if (!ChooseTeam(i, TeamFor(mode, i)))
            return false;
    }
    return StepUntil([&] { return EveryoneSeesEveryone(); });
}

void MatchBed::SetPeriodLength(std::size_t i, double seconds) {
    On(i, [seconds] { GameConfigData::Ensure().matchDurationSeconds = seconds; });
}

CharacterMotor* MatchBed::Ours(std::size_t i) {
    GameController* c = controller(i);
    return c != nullptr ? c->OurPlayer.Get() : nullptr;
}

// A character has the same view id in every world, so the original's id finds its copy in world i.
// The result is null while either the original or the copy does not exist yet.
CharacterMotor* MatchBed::CopyOf(std::size_t i, std::size_t j) {
    CharacterMotor* original = Ours(j);
    if (original == nullptr)
        return nullptr;
    if (i == j)
        return original;
    NetworkView* view = client(i).FindView(original->GetViewId());
    return view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
}

bool MatchBed::Sees(std::size_t i, std::size_t j) {
    GameController* c = controller(i);
    CharacterMotor* copy = CopyOf(i, j);
    if (c == nullptr || copy == nullptr)
        return false;
    if (i == j)
        return true;
    // A copy can exist before it has registered with the controller, so finding its view is not
    // enough; it must also be in the player list.
    for (const Handle<CharacterMotor>& listed : c->Players) {
        if (listed.Get() == copy)
            return true;
    }
    return false;
}

bool MatchBed::EveryoneSeesEveryone() {
    for (std::size_t i = 0; i < size(); ++i) {
        for (std::size_t j = 0; j < size(); ++j) {
            if (!Sees(i, j))
                return false;
        }
    }
    return true;
}

void MatchBed::Hit(std::size_t victim, int attacker, float damage) {
    // With attacker -1 and victim 2, world 2 hits its own character with attacker id 0. With
    // attacker 1, world 1 hits its copy of character 2 and passes its own character's view id. The
    // characters involved must already exist in the reporting world.
    const std::size_t reporter = attacker < 0 ? victim : static_cast<std::size_t>(attacker);
    On(reporter, [&] {
        const int from = attacker < 0 ? 0 : Ours(reporter)->GetViewId();
        CopyOf(reporter, victim)->ApplyDamage(damage, from);
    });
}

bool MatchBed::DeadEverywhere(std::size_t victim) {
    for (std::size_t i = 0; i < size(); ++i) {
        const CharacterMotor* copy = CopyOf(i, victim);
        if (copy == nullptr || copy->IsAlive())
            return false;
    }
    return true;
}

bool MatchBed::Kill(std::size_t victim, int killer, const std::vector<std::size_t>& helpers) {
    for (std::size_t helper : helpers) {
        // Each helper's hit must reach the victim's own world before the next one is sent.
        // Otherwise the finishing hit could overtake it, and the helper would not be known as a
        // damager when assists are given.
        const float before = Ours(victim)->GetHitPoints();
        Hit(victim, static_cast<int>(helper), 10.0f);
        if (!StepUntil([&] { return Ours(victim)->GetHitPoints() < before; }))
            return false;
    }
    Hit(victim, killer, 1000.0f);
    return StepUntil([&] { return DeadEverywhere(victim); });
}

std::vector<std::string> MatchBed::DroppedCallWarnings(std::size_t i) {
    std::vector<std::string> found;
    for (const LogEntry& entry : world(i).log().Entries()) {
        if (entry.level == LogLevel::Info)
            continue;
        for (const char* mark : {"dropped", "refused", "Forged", "Unknown remote call"}) {
            if (Format::Contains(entry.text, mark)) {
                found.push_back(entry.text);
                // Stops at the first mark found, so a line with both "dropped" and "refused" is
                // listed once.
                break;
            }
        }
    }
    return found;
}

}  // namespace sk::testing
