/*
 * Runs the life of one match scene for this client: set-up, the spawn of our character, the list
 * of the other characters, and lookups on teams and the room. StartRoutine opens the team menu,
 * and each team choice then runs SpawnRoutine, which waits for the shared clock, spawns our
 * character if there is none, and settles the match start time. The start time travels as a room
 * property, so ReadStartTime serves both the master and the others. Our character is held in
 * OurPlayer, apart from Players, and GetAllPlayers joins the two for most queries. A controller
 * that fails to claim the single instance stays inert.
 */
#include "match/controller/GameController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "character/motor/SpawnValues.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "core/session/StorageController.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameControllerRoomEvents.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "match/rooms/ServerGate.h"
#include "platform/base/Format.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<GameController>> GameController::instance;
WorldStatic<PlayerConfigData> GameController::playerConfigData;
WorldStatic<bool> GameController::isOffline{false};
WorldStatic<bool> GameController::isMobile{false};
StaticEvent<CharacterMotor*> GameController::PlayerJoined;
StaticEvent<CharacterMotor*> GameController::PlayerDisconnected;
StaticEvent<CharacterMotor*> GameController::OurPlayerCreated;
StaticEvent<CharacterMotor*> GameController::PlayerKilled;
StaticEvent<> GameController::OurPlayerKilled;
StaticEvent<> GameController::PlayerMakeKill;
StaticEvent<> GameController::PlayerMakeKillAssist;
StaticEvent<> GameController::ContinueMatch;
StaticEvent<std::string> GameController::BattleRoyaleFinished;
StaticEvent<> GameController::MatchTimeEnded;

namespace {

constexpr const char* kStartTimeKey = MultiplayerController::ROOM_STARTTIME_KEY;
// The start-time routine waits for a synchronised clock.
constexpr double kClockSynchronised = 0.0001;

// Player names, template names and character ids pass through here before they go into a log line.
std::string Safe(std::string_view text) {
    return detail::LogSafe(text);
}

}  // namespace

StaticEvent<>::Token GameController::AddMatchTimeEndedHandler(StaticEvent<>::Handler handler) {
    return MatchTimeEnded.Subscribe(std::move(handler));
}

void GameController::RemoveMatchTimeEndedHandler(StaticEvent<>::Token token) {
    MatchTimeEnded.Unsubscribe(token);
}

RoomClient& GameController::rooms() const {
    return world().Service<RoomClient>();
}

// Offline, or outside a room, this client counts as the master, since nobody else could do the
// master's work.
bool GameController::IsMaster() const {
    const RoomClient& client = rooms();
    return client.OfflineMode() || !client.InRoom() || client.IsMasterClient();
}

// ------------------------------------------------------------------ lifecycle

void GameController::Awake() {
    // A controller that loses the claim leaves before primary_ is set, so it subscribes to
    // nothing, and StartRoutine and OnDestroy return at once for it.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    primary_ = true;
    if (GetComponent<GameControllerRoomEvents>() == nullptr)
        gameObject().AddComponent<GameControllerRoomEvents>().controller = this;
    // The configuration has to exist from here on: ApplyLoadedSandboxItems and OnDestroy only look
    // it up with Current() and do nothing when it is null.
    GameConfigData::Ensure();
    *isMobile = world().device().isMobilePlatform();
    *isOffline = rooms().OfflineMode();
    // This subscription is what leads to a spawn; StartRoutine itself only opens the menu.
    MultiplayerController::TeamSelected.Subscribe(*this,
                                                  [this](TeamID) { RespawnAfterTeamChange(); });
    if (!GameConfigData::Ensure().savedGame.items.empty())
        ApplyLoadedSandboxItems();
}

Routine GameController::StartRoutine() {
    if (!primary_)
        co_return;
    GameConfigData& config = GameConfigData::Ensure();
    const GameMode mode = config.GetGameMode();
    config.matchDurationSeconds = PeriodLengthFor(mode);
    teamScores = TeamsScores{};
    playerConfigData->selectedPlayerId = SpawnValues::SelectedCharacterId();
    co_await NextFrame{};
    if (GameWindow* window = GameWindow::Get())
        window->OpenTeamSelection();
    // A banned account leaves through the room controller when there is one, otherwise by a plain
    // disconnect; the main menu is loaded either way.
    if (ServerGate::IsBanned()) {
        world().log().Warning("The account is banned: leaving the match");
        if (MultiplayerController* controller = (*MultiplayerController::instance).Get())
            controller->LeaveAndDisconnect();
        else
            rooms().Disconnect();
        world().scenes().LoadScene(MultiplayerController::kMainMenuScene);
    }
}

void GameController::OnDestroy() {
    if (!primary_)
        return;
    if (GameConfigData* config = GameConfigData::Current())
        config->savedGame.items.clear();  // a saved map is spawned once
    LeaveRoom();
    ReleaseSingleInstance(instance, *this);
}

// ------------------------------------------------------------------ spawn

void GameController::RespawnAfterTeamChange() {
    // Several choices in quick succession start several routines side by side. Each tests
    // OurPlayer after its wait, so the first one spawns and the later ones go straight on to the
    // start time.
    StartCoroutine(SpawnRoutine());
}

Routine GameController::SpawnRoutine() {
    while (rooms().ServerTime() < kSpawnClockSeconds)
        co_await NextFrame{};
    if (!OurPlayer) {
        SpawnOurPlayer();
        if (GameWindow* window = GameWindow::Get())
            window->HideConnectionPanel();
    }
    co_await NextFrame{};
    co_await StartTimeRoutine();
}

// Every client runs this after its spawn step, but only the master may write, and only while the
// room has no start time. A client that finds no value yet gets it later through
// OnRoomPropertiesUpdate.
Routine GameController::StartTimeRoutine() {
    while (rooms().ServerTime() < kClockSynchronised)
        co_await NextFrame{};
    RoomClient& client = rooms();
    const Room* room = client.CurrentRoom();
    // Written once per room: rewriting it would restart a running match's clock.
    if (client.IsMasterClient() && room != nullptr && room->Property(kStartTimeKey) == nullptr)
        client.SetRoomProperties({{kStartTimeKey, Value(Format::ToString(client.ServerTime()))}});
    // The master's own write is confirmed later; either way the clock starts
    // when the room's value arrives (OnRoomPropertiesUpdate).
    ReadStartTime();
}

// The start time is stored in the room as text. A value that is missing, not a string, not a
// number, or infinite or NaN gives false and leaves the last known start time as it was.
bool GameController::ReadStartTime() {
    const Room* room = rooms().CurrentRoom();
    const Value* value = room != nullptr ? room->Property(kStartTimeKey) : nullptr;
    const std::string* text = value != nullptr ? value->AsString() : nullptr;
    double parsed = 0;
    if (text == nullptr || !Format::TryParseDouble(*text, parsed) || !std::isfinite(parsed))
        return false;
    // A start time that moves starts the count of periods afresh: no period
    // end is announced for the jump itself.
    if (startTimeKnown && parsed != matchStartTime)
        lastPeriod = -1;
    // Assigned after the comparison above, which needs the old value. A first reading of 100
    // leaves lastPeriod alone, a repeated 100 changes nothing, and a later 130 resets lastPeriod
    // to -1.
    matchStartTime = parsed;
    startTimeKnown = true;
    return true;
}

// Without an arena the controller's own transform serves as the spawn point, so the caller gets a
// usable reference in either case.
Transform& GameController::SpawnPointFor(TeamID team) const {
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (arena == nullptr)
        return transform();
    switch (*MultiplayerController::gameType) {
        case GameMode::TeamFight:
        case GameMode::SniperFight:
        case GameMode::Classic:
        case GameMode::Duels:
            return arena->GetTeamSpawnPoint(team);
        case GameMode::BattleRoyalePvP:
            return arena->GetBattleRoyaleLobbyPoint();
        case GameMode::BattleRoyaleTeams:
            return arena->GetBattleRoyaleTeamLobbyPoint(team);
        default:
            return arena->GetRandomSpawnPoint();
    }
}

// Must agree with SpawnPointFor: a mode belongs here exactly when its case there passes the team
// to the arena. BattleRoyalePvP has a lobby point of its own but ignores the team, so it gives
// false.
bool GameController::SpawnsByTeam(GameMode mode) {
    switch (mode) {
        case GameMode::TeamFight:
        case GameMode::SniperFight:
        case GameMode::Classic:
        case GameMode::Duels:
        case GameMode::BattleRoyaleTeams:
            return true;
        default:
            return false;
    }
}

// Our live character is kept in OurPlayer, so an entry in Players that carries our own actor
// number is a leftover. It has to go before a new character is spawned.
void GameController::RemoveDuplicatesOfOurs() {
    RoomClient& client = rooms();
    const int ours = client.LocalPlayer().actorNumber;
    // The loop walks a copy, because RemovePlayer erases from Players and would upset the
    // iteration if a Destroy led to it.
    const std::vector<Handle<CharacterMotor>> listed = Players;
    for (const Handle<CharacterMotor>& handle : listed) {
        CharacterMotor* character = handle.Get();
        if (character == nullptr || character->OwnerActor() != ours)
            continue;
        world().log().Error(kDuplicateCharacterLine);
        if (NetworkView* view = character->networkView(); view != nullptr && view->IsMine())
            client.Destroy(*view);
    }
}

void GameController::SpawnOurPlayer() {
    RemoveDuplicatesOfOurs();
    const MultiplayerController* controller = (*MultiplayerController::instance).Get();
    const TeamID team = controller != nullptr ? controller->playerSelectedTeamID : TeamID::None;
    std::string characterId = SpawnValues::SelectedCharacterId();
    // An empty id and an id without a template are handled alike. With no catalogue, no first
    // entry or no ShopItem on it, nothing is spawned and OurPlayer stays empty.
    if (characterId.empty() || world().templates().Find(characterId) == nullptr) {
        // No template of that name: the catalogue's first character stands in.
        const DataModel* catalogue = (*DataModel::instance).Get();
        const ShopItem* fallback = nullptr;
        if (catalogue != nullptr && !catalogue->Players.empty() && catalogue->Players.front())
            fallback = catalogue->Players.front()->GetComponent<ShopItem>();
        world().log().Warning("No character template '" + Safe(characterId) + "'; " +
                              (fallback != nullptr ? "spawning '" + fallback->id + "'"
                                                   : std::string("nothing to spawn")));
        if (fallback == nullptr)
            return;
        // Replaced before the spawn call, so that SpawnValues::Collect describes the character
        // really spawned and not the one that was selected.
        characterId = fallback->id;
    }
    const Transform& point = SpawnPointFor(team);
    GameObject* spawned = rooms().Instantiate(characterId, point.position(), point.rotation(), 0,
                                              SpawnValues::Collect(team, characterId));
    CharacterMotor* character =
        spawned != nullptr ? spawned->GetComponent<CharacterMotor>() : nullptr;
    // Covers both a failed instantiation and an object without a CharacterMotor. OurPlayer is
    // still empty then, so the next team choice tries again.
    if (character == nullptr) {
        world().log().Error("Our character '" + Safe(characterId) + "' could not be spawned");
        return;
    }
    // Set before the event, so handlers already find our character here. OnPlayerConnected also
    // tells ours from the others by this handle; a character registering before it is set would be
    // listed in Players.
    OurPlayer = character;
    spawned->SetName(kOurPlayerObjectName);
    OurPlayerCreated.Invoke(character);
}

// ------------------------------------------------------------------ the character list

void GameController::OnPlayerConnected(GameObject& characterObject) {
    CharacterMotor* character = characterObject.GetComponent<CharacterMotor>();
    if (character == nullptr)
        return;
    // Raised before the duplicate test below, so a character that registers twice is announced
    // twice but listed once.
    PlayerJoined.Invoke(character);
    if (character == OurPlayer.Get()) {
        // Pays the debt left by characters that registered before ours. One send covers them all,
        // however many there were.
        if (stateOwedToNewcomers_) {
            stateOwedToNewcomers_ = false;
            character->SendStateToNewPlayer();
        }
        return;
    }
    if (std::find(Players.begin(), Players.end(), character) == Players.end())
        Players.emplace_back(character);
    // A newcomer needs the present state of our character. If ours does not exist yet, the flag
    // remembers it until ours registers.
    if (CharacterMotor* ours = OurPlayer.Get())
        ours->SendStateToNewPlayer();
    else
        stateOwedToNewcomers_ = true;
    // IsMaster() would not do here, as it is also true outside a room, where there is nobody to
    // send scores to.
    if (rooms().InRoom() && rooms().IsMasterClient())
        BroadcastTeamScores();
}

// The event comes first, while the entry is still in the list. The same pass drops entries whose
// object is already gone; OurPlayer is not touched.
void GameController::RemovePlayer(CharacterMotor& character) {
    PlayerDisconnected.Invoke(&character);
    std::erase_if(Players,
                  [&](const Handle<CharacterMotor>& h) { return h.Raw() == &character || !h; });
}

void GameController::OnPlayerLeftRoom(const Player& player) {
    world().log().Info("Player left the match: " + Safe(player.nickName) + " (actor " +
                       std::to_string(player.actorNumber) + ")");
    for (const Handle<CharacterMotor>& handle : Players) {
        CharacterMotor* character = handle.Get();
        if (character != nullptr && character->OwnerActor() == player.actorNumber) {
            // RemovePlayer erases from the vector this loop is walking, so the loop must end here.
            // One call therefore removes at most one character of the player who left.
            RemovePlayer(*character);
            return;
        }
    }
}

void GameController::OnMasterClientSwitched(const Player& newMaster) {
    // GetAllPlayers returns its own vector, so a character may change Players during this call
    // without disturbing the loop.
    for (CharacterMotor* character : GetAllPlayers())
        character->OnMasterClientSwitched(newMaster);
    // The new master carries on with the scores it was last sent.
    if (newMaster.actorNumber == rooms().LocalPlayer().actorNumber)
        BroadcastTeamScores();
}

void GameController::OnRoomPropertiesUpdate(const ValueTable& changed) {
    if (changed.count(kStartTimeKey) != 0)
        ReadStartTime();
}

bool GameController::HasCharacterOfActor(int actor) const {
    return CharacterOfActor(actor) != nullptr;
}

// Actor 0 stands for a character without an owner; without the early return, a query for 0 would
// match the first such character.
CharacterMotor* GameController::CharacterOfActor(int actor) const {
    if (actor == 0)
        return nullptr;
    for (CharacterMotor* character : GetAllPlayers()) {
        if (character->OwnerActor() == actor)
            return character;
    }
    return nullptr;
}

// Builds a fresh list with the others in arrival order and ours last, leaving out handles whose
// object is gone. Three listed characters, one of them destroyed, plus ours give three pointers.
// Those are plain pointers, so use them at once and don't store them.
std::vector<CharacterMotor*> GameController::GetAllPlayers() const {
    std::vector<CharacterMotor*> all;
    all.reserve(Players.size() + 1);
    for (const Handle<CharacterMotor>& handle : Players) {
        if (CharacterMotor* character = handle.Get())
            all.push_back(character);
    }
    if (CharacterMotor* ours = OurPlayer.Get())
        all.push_back(ours);
    return all;
}

// Owners 2, 0, 3, 2 give the first character of 2 and that of 3. As ours comes last in
// GetAllPlayers, a listed character with our actor number would be kept in its place.
std::vector<CharacterMotor*> GameController::GetDistinctPlayers() const {
    std::vector<CharacterMotor*> distinct;
    std::set<int> owners;
    for (CharacterMotor* character : GetAllPlayers()) {
        const int owner = character->OwnerActor();
        if (owner == 0)
            continue;
        if (owners.insert(owner).second)
            distinct.push_back(character);
    }
    return distinct;
}

// ------------------------------------------------------------------ teams

int GameController::GetTeamScore(TeamID team) const {
    if (team == TeamID::TeamA)
        return teamScores.TeamAScore;
    if (team == TeamID::TeamB)
        return teamScores.TeamBScore;
    return -1;
}

// Adds up the characters' own scores and does not read teamScores, so it can differ from
// GetTeamScore. Teammates with 10 and 3 and our own 7 give 20.
int GameController::GetOurTeamScoreSum() const {
    const CharacterMotor* ours = OurPlayer.Get();
    if (ours == nullptr)
        return -1;
    int sum = 0;
    for (const CharacterMotor* character : GetAllPlayers()) {
        if (character->myTeam == ours->myTeam)
            sum += character->playerInfo.score;
    }
    return sum;
}

// None is never our team, even while our own character has no team either.
bool GameController::IsOurTeam(TeamID team) const {
    const CharacterMotor* ours = OurPlayer.Get();
    return team != TeamID::None && ours != nullptr && team == ours->myTeam;
}

// Goes by the team chosen in the menu, so it works before our character exists. The chosen side
// gets teamA_Color whichever team it is: after choosing TeamB, TeamB has teamA_Color and TeamA has
// teamB_Color. The sandbox is white throughout.
Color GameController::GetTeamColor(TeamID team) const {
    const DataModel* catalogue = (*DataModel::instance).Get();
    if (*MultiplayerController::gameType == GameMode::Sandbox || catalogue == nullptr)
        return Color(1, 1, 1, 1);
    const MultiplayerController* controller = (*MultiplayerController::instance).Get();
    const TeamID selected = controller != nullptr ? controller->playerSelectedTeamID : TeamID::None;
    return team != TeamID::None && team == selected ? catalogue->teamA_Color
                                                    : catalogue->teamB_Color;
}

// Goes by the team of our spawned character instead of the menu choice. Until it exists, every
// team gets teamB_Color, and the sandbox is no exception here.
Color GameController::GetTeamColorRelative(TeamID team) const {
    const DataModel* catalogue = (*DataModel::instance).Get();
    if (catalogue == nullptr)
        return Color(1, 1, 1, 1);
    return IsOurTeam(team) ? catalogue->teamA_Color : catalogue->teamB_Color;
}

bool GameController::IsJetpackEnabled() const {
    return std::find(jetpackEnabledModes.begin(), jetpackEnabledModes.end(),
                     *MultiplayerController::gameType) != jetpackEnabledModes.end();
}

// ------------------------------------------------------------------ room

bool GameController::GetRoomBool(std::string_view key, bool defaultValue) {
    // Static, so it can't rely on a controller: each step from the client to the flag may be null,
    // and any null ends in the default. A property that holds no bool counts as absent.
    const RoomClient* client = RoomClient::Current();
    const Room* room = client != nullptr && client->InRoom() ? client->CurrentRoom() : nullptr;
    const Value* value = room != nullptr ? room->Property(key) : nullptr;
    const bool* flag = value != nullptr ? value->AsBool() : nullptr;
    return flag != nullptr ? *flag : defaultValue;
}

bool GameController::IsMainMenuScene() {
    World* world = World::Current();
    return world != nullptr &&
           world->scenes().activeSceneName() == MultiplayerController::kMainMenuScene;
}

// Does nothing without a MultiplayerController; OnDestroy relies on that when the scene closes.
void GameController::LeaveRoom() {
    if (MultiplayerController* controller = (*MultiplayerController::instance).Get())
        controller->LeaveCurrentRoom();
}

// The saved list is left as it is, so a second call would place every prop again. Awake calls this
// once, and OnDestroy empties the list for the next match.
void GameController::ApplyLoadedSandboxItems() {
    const GameConfigData* config = GameConfigData::Current();
    if (config == nullptr)
        return;
    RoomClient& client = rooms();
    for (const InventoryItemRecord& item : config->savedGame.items) {
        if (item.templateName.empty())
            continue;
        // A prop without a template is skipped with a warning, so one unknown name doesn't cost
        // the rest of the map.
        if (world().templates().Find(item.templateName) == nullptr) {
            world().log().Warning("Saved map prop '" + Safe(item.templateName) +
                                  "' has no template; skipped");
            continue;
        }
        client.Instantiate(item.templateName, item.position, Quaternion::Euler(item.eulerAngles),
                           0);
    }
}

}  // namespace sk
