#pragma once

#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

class CharacterMotor;
class PlayerDeathmatchListItem;

// The live deathmatch scoreboard: a row per character that joined after the
// panel was made, kept sorted by score, highest first.
class DeathMatchPanel : public MonoBehaviour {
public:
    Handle<GameObject> listItemTemplate;  // carries a PlayerDeathmatchListItem
    Handle<Transform> listContainer;
    std::vector<std::pair<Handle<CharacterMotor>, Handle<PlayerDeathmatchListItem>>> entries;

    void Awake() override;
    void OnDestroy() override;

    void OnPlayerJoined(CharacterMotor* character);
    void OnPlayerLeft(CharacterMotor* character);
    void OnScoreChanged(CharacterMotor* character);
    void SortRows();
};

}  // namespace sk
