/*
 * Keeps a scoreboard with one row per character, highest score first. Join, leave and score events
 * change the entries list, which pairs handles to a character and its row, and each change ends in
 * SortRows, which drops dead pairs and copies the list's order to the row objects. Players already
 * present when the panel wakes go through the same join path.
 */
#include "hud/players/DeathMatchPanel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "character/motor/CharacterMotor.h"
#include "hud/players/PlayerDeathmatchListItem.h"
#include "match/controller/GameController.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

// The name the service knows the owner by; a copy cannot claim another's.
std::string ShownName(const CharacterMotor& character) {
    const NetworkView* view = character.networkView();
    if (const std::optional<Player> owner = view != nullptr ? view->Owner() : std::nullopt;
        owner && !owner->nickName.empty())
        return owner->nickName;
    // Used when there is no view, no owner, or an owner with an empty nickname.
    return character.playerInfo.name;
}

}  // namespace

void DeathMatchPanel::Awake() {
    GameController::PlayerJoined.Subscribe(*this, [this](CharacterMotor* c) { OnPlayerJoined(c); });
    GameController::PlayerDisconnected.Subscribe(*this,
                                                 [this](CharacterMotor* c) { OnPlayerLeft(c); });
    CharacterMotor::ScoreChanged.Subscribe(*this, [this](CharacterMotor* c) { OnScoreChanged(c); });
    // Made or first shown after players announced themselves: list them too.
    if (const GameController* controller = GameController::Get()) {
        // Runs after subscribing; a player who is also announced by event is caught by the
        // duplicate check in OnPlayerJoined.
        for (CharacterMotor* character : controller->GetDistinctPlayers())
            OnPlayerJoined(character);
    }
}

void DeathMatchPanel::OnDestroy() {
    GameController::PlayerJoined.UnsubscribeAll(*this);
    GameController::PlayerDisconnected.UnsubscribeAll(*this);
    CharacterMotor::ScoreChanged.UnsubscribeAll(*this);
}

void DeathMatchPanel::OnPlayerJoined(CharacterMotor* character) {
    const GameObject* original = listItemTemplate.Get();
    Transform* container = listContainer.Get();
    if (character == nullptr || original == nullptr || container == nullptr)
        return;
    for (const auto& [listed, item] : entries) {
        if (listed.Get() == character)
            return;  // announced twice
    }
    GameObject& copy = Object::Instantiate(*original, container, false);
    // Switched on explicitly, so the template itself can stay inactive in the scene.
    copy.SetActive(true);
    copy.transform().SetLocalScale(Vector3(1, 1, 1));
    PlayerDeathmatchListItem* item = copy.GetComponent<PlayerDeathmatchListItem>();
    if (item == nullptr) {
        // A copy without the row component could not be filled or tracked, so it is removed before
        // any entry is made.
        Object::Destroy(&copy);
        return;
    }
    // Marks the local player's own row; a remote copy is not marked even when it counts as ours.
    item->SetHighlighted(character->IsMine() && !character->isRemoteCopy);
    entries.emplace_back(character, item);
    item->SetName(ShownName(*character));
    item->SetScore(character->playerInfo.score);
    SortRows();
}

void DeathMatchPanel::OnPlayerLeft(CharacterMotor* character) {
    // Compares the raw pointer, since Get reads as null once the character is destroyed and its
    // row would then not be found.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& entry) { return entry.first.Raw() == character; });
    if (it == entries.end())
        return;
    if (PlayerDeathmatchListItem* item = it->second.Get())
        Object::Destroy(&item->gameObject());
    entries.erase(it);
    SortRows();
}

void DeathMatchPanel::OnScoreChanged(CharacterMotor* character) {
    for (auto& [listed, item] : entries) {
        if (listed.Get() == character && item)
            item->SetScore(character->playerInfo.score);
    }
    SortRows();
}

// Cleaning must come first: the sort and the loop below use both handles of every entry without
// checking them.
void DeathMatchPanel::SortRows() {
    // A character destroyed without a leave event takes its row with it.
    std::erase_if(entries, [](const auto& entry) {
        // Entries stay when both sides are alive. If just the character is gone, its row is
        // destroyed too; if the row is gone, the entry alone is dropped.
        if (entry.first && entry.second)
            return false;
        if (PlayerDeathmatchListItem* item = entry.second.Get())
            Object::Destroy(&item->gameObject());
        return true;
    });
    // Stable, so players with equal scores keep their order and rows do not swap needlessly:
    // scores 5, 9, 9 become 9, 9, 5 with the two nines in the order they had.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first->playerInfo.score > b.first->playerInfo.score;
    });
    // The position in the list becomes the position under the container, so entry 0, the highest
    // score, is its first child.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].second->transform().SetSiblingIndex(static_cast<int>(i));
}

}  // namespace sk
