#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

class CharacterMotor;

// Team scoring of the sniper fight and the knives-only fight: every death,
// of any kind, gives one point to the team opposite the victim's. The master
// adds it to the match controller's team scores, which it shares. Outside
// those two modes the component removes itself.
class SniperAndKnivesModeManager : public MonoBehaviour {
public:
    void Start() override;
    void OnPlayerKilled(CharacterMotor* victim);
};

}  // namespace sk
