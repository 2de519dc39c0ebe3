#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace sk {

class CharacterMotor;

// The battle-royale lobby: shows how many of the room's places are taken and,
// once every place is, has the master start the battle. While `instance`
// waits (`isWaiting`), characters take no damage: it answers their
// `CharacterMotor::DamageHeld`. In other modes it hides itself at once.
class BattleRoyaleLobbyWaitingPanel : public MonoBehaviour {
public:
    static constexpr float kStartDelay = 0.6f;

    static WorldStatic<Handle<BattleRoyaleLobbyWaitingPanel>> instance;
    static BattleRoyaleLobbyWaitingPanel* Get() { return (*instance).Get(); }
    // Whether a lobby holds the characters harmless now.
    static bool HoldsCharacters();

    Handle<Text> maxPlayersText;
    Handle<Text> currentPlayersText;
    Handle<AudioSource> gameStartSoundNope;
    Handle<GameObject> GO;
    bool isWaiting = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerJoined(CharacterMotor* character);
    void OnPlayerLeft(CharacterMotor* character);

    // Characters of distinct players in the match, with `joining` counted and
    // `leaving` not.
    static int CountPlayers(const std::vector<CharacterMotor*>& listed,
                            const CharacterMotor* joining, const CharacterMotor* leaving);

private:
    int RoomSize() const;
    void ShowCount(int count);
    // Not named StartRoutine: that is the engine's start hook, which would
    // start the battle as soon as the panel loads.
    Routine BattleStartRoutine();
    bool starting_ = false;
};

}  // namespace sk
