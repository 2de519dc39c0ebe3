#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "character/motor/CharacterMotor.h"
#include "core/catalogue/MapID.h"
#include "match/controller/GameController.h"
#include "match/rooms/GameMode.h"
#include "match/rooms/MultiplayerController.h"
#include "match/rooms/TeamID.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk::testing {

// A room service and N game worlds with what a match needs: the map scenes
// (arena, in-match window and match controller), an empty "MainMenu", a
// MultiplayerController and the character templates. World i plays as user
// "u<i>", nickname "n<i>", character "chicken"; its outfit preferences are
// empty unless a test sets them. Every world streams `streamRate` records a
// second (the in-match settings' rate).
class MatchBed : public RoomTestBed {
public:
    explicit MatchBed(std::size_t worlds, int streamRate = 20, LinkConditions conditions = {},
                      float frameTime = 1.0f / 30.0f);

    // A late joiner, prepared like the others; its index.
    std::size_t AddPlayer();

    MultiplayerController& mc(std::size_t i);
    GameController* controller(std::size_t i);
    // Runs `fn` with world i current.
    template <class Fn>
    void On(std::size_t i, Fn&& fn) {
        harness.Run(i, std::forward<Fn>(fn));
    }

    // Client i connects through its multiplayer controller and waits in the lobby.
    bool ConnectToLobby(std::size_t i);
    // Client i connects, creates room `name` for `mode` on `map` through the
    // multiplayer controller and waits in the map scene.
    bool Host(std::size_t i, const std::string& name, GameMode mode, MapID map);
    // Client i connects, joins `name` and waits in the map scene.
    bool Enter(std::size_t i, const std::string& name, GameMode mode);
    // Client i chooses `team` and waits until its character has registered.
    bool ChooseTeam(std::size_t i, TeamID team);
    // Host plus every other world entering and choosing, teams alternating
    // A, B (or None for free-for-all modes).
    bool StartMatch(GameMode mode, MapID map, const std::string& name = "match");
    static TeamID TeamFor(GameMode mode, std::size_t index);

    // Client i's periods last `seconds` from now on (the mode's length is
    // set when its controller starts).
    void SetPeriodLength(std::size_t i, double seconds);

    // Client i's own character, or nullptr.
    CharacterMotor* Ours(std::size_t i);
    // World i's copy of world j's character, or nullptr.
    CharacterMotor* CopyOf(std::size_t i, std::size_t j);
    // Whether world i lists a registered copy of every other world's character.
    bool Sees(std::size_t i, std::size_t j);
    bool EveryoneSeesEveryone();

    // World `attacker`'s client hits its copy of world `victim`'s character
    // as one of its shots reports it; attacker -1 stands for a bot, whose
    // strikes the victim's own client reports (attacker id 0).
    void Hit(std::size_t victim, int attacker, float damage);
    // Every client has seen world `victim`'s character die.
    bool DeadEverywhere(std::size_t victim);
    // Each helper hits the victim for 10, then the killer finishes it off;
    // true once every client has seen the death.
    bool Kill(std::size_t victim, int killer, const std::vector<std::size_t>& helpers = {});

    // Log lines of world i that tell of a dropped or refused remote call or
    // state record.
    std::vector<std::string> DroppedCallWarnings(std::size_t i);

private:
    void PreparePlayer(std::size_t i);
    int streamRate_;
};

}  // namespace sk::testing
