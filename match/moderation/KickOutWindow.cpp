/*
 * Runs the moderation window and carries its kicks, bans and mutes through the room. A button
 * press reaches KickPlayer, SetBanned or SetMuted; kicks and a non-master's bans travel as remote
 * calls, and the receiver checks the sender's rights again with MayModerate. The master publishes
 * the lists as room properties, and the change event makes the clients reload them and mark the
 * rows for rebuilding. Update then rebuilds at most once a frame, and only while the panel is
 * shown. Rows are thrown away and created anew instead of being updated in place.
 */
#include "match/moderation/KickOutWindow.h"

#include <algorithm>

#include "match/chat/ChatController.h"
#include "match/controller/GameController.h"
#include "match/moderation/KickOutListRow.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/ui/RichText.h"

namespace sk {

WorldStatic<Handle<KickOutWindow>> KickOutWindow::instance;

namespace {

// Ids match exactly, including case. A linear search keeps the lists in the order in which they
// are published and shown.
bool Holds(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Nicknames and requested ids come from other clients, so they pass through here before they enter
// a log line.
std::string Safe(std::string_view text) {
    return detail::LogSafe(text);
}

}  // namespace

const RpcTable& KickOutWindow::Rpcs() {
    // Kicks and ban requests come from whoever pressed the button: each
    // handler honours only the master or the room's named administrator
    // (MayModerate). The answer to a request comes from the master.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("KickPlayerRPC", &KickOutWindow::KickPlayerRPC, RpcSender::Anyone),
            Rpc("RequestBanRPC", &KickOutWindow::RequestBanRPC, RpcSender::Anyone),
            Rpc("BanResultRPC", &KickOutWindow::BanResultRPC, RpcSender::Master),
        }};
    return table;
}

void KickOutWindow::DeclareMessages(MessageTable& table) {
    // Both Invoke calls below pass "KickMe" by name, so the string here and theirs have to change
    // together.
    table.Add("KickMe", &KickOutWindow::KickMe);
    table.Add("ToggleWindowVisibility", &KickOutWindow::ToggleWindowVisibility);
    table.Add("SetWindowVisible", &KickOutWindow::SetWindowVisible);
}

// ------------------------------------------------------------------ lifecycle

void KickOutWindow::Awake() {
    // An instance that fails the claim stops here, with its toggle button unbound. Start makes the
    // same distinction through Get().
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    if (Button* toggle = openCloseButton.Get()) {
        toggle->onClick.AddListener(*this, [this] { ToggleWindowVisibility(); });
        toggle->gameObject().SetActive(true);
    }
    if (GameObject* panel = window.Get())
        panel->SetActive(false);
}

void KickOutWindow::Start() {
    if (Get() != this)
        return;
    // The map scene loads once the room is joined.
    LoadModerationLists();
    // Reads bannedUsers, so it has to follow the load above.
    CheckBannedSelf();
    MultiplayerController::RoomPropertiesChanged.Subscribe(*this, [this] {
        LoadModerationLists();
        rebuildPending_ = true;
    });
    // The leaver is still listed while the event runs: rebuilt a frame later.
    GameController::PlayerDisconnected.Subscribe(
        *this, [this](CharacterMotor*) { rebuildPending_ = true; });
}

// Several events in one frame only set the flag again, so they cost a single rebuild.
void KickOutWindow::Update() {
    if (!rebuildPending_)
        return;
    // Cleared even when the panel is hidden: nothing is lost, because SetWindowVisible(true)
    // rebuilds the rows itself.
    rebuildPending_ = false;
    if (IsWindowVisible())
        RebuildRows();
}

void KickOutWindow::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

// False outside a room, whatever the client's master flag says.
bool KickOutWindow::IsMaster() const {
    const RoomClient& rooms = world().Service<RoomClient>();
    return rooms.InRoom() && rooms.IsMasterClient();
}

// ------------------------------------------------------------------ window

void KickOutWindow::ToggleWindowVisibility() {
    SetWindowVisible(!IsWindowVisible());
}

bool KickOutWindow::IsWindowVisible() const {
    const GameObject* panel = window.Get();
    return panel != nullptr && panel->activeSelf();
}

void KickOutWindow::SetWindowVisible(bool visible) {
    GameObject* panel = window.Get();
    if (panel == nullptr)
        return;
    panel->SetActive(visible);
    if (visible)
        RebuildRows();
}

std::vector<KickOutListRow*> KickOutWindow::Rows() const {
    std::vector<KickOutListRow*> rows;
    if (const Transform* container = rowsContainer.Get()) {
        for (Transform* child : container->children()) {
            KickOutListRow* row = child->GetComponent<KickOutListRow>();
            // Destroyed rows can remain children of the container for a while. Skipping them keeps
            // a call made right after RebuildRows from returning old and new rows together.
            if (row != nullptr && !child->gameObject().destroyPending())
                rows.push_back(row);
        }
    }
    return rows;
}

void KickOutWindow::RebuildRows() {
    for (KickOutListRow* row : Rows()) {
        // The old row may outlive this call, so its buttons are unbound first and a late press on
        // it does nothing.
        row->ClearButtons();
        Object::Destroy(&row->gameObject());
    }
    const MultiplayerController* controller = (*MultiplayerController::instance).Get();
    // Decides only which buttons are shown. The right to kick or ban is checked by the client that
    // receives the call.
    const bool admin = controller != nullptr && controller->ComputeLocalAdmin();
    int number = 1;
    if (const GameController* match = GameController::Get()) {
        for (const Handle<CharacterMotor>& handle : match->Players) {
            const CharacterMotor* character = handle.Get();
            const NetworkView* view = character != nullptr ? character->networkView() : nullptr;
            // The local player gets no row, so nobody can kick or mute themselves from the list.
            if (view == nullptr || view->IsMine())
                continue;
            const std::optional<Player> owner = view->Owner();
            if (!owner)
                continue;
            // A player without a user id still gets a non-empty row id built from the view: view
            // 1001 gives "ViewID_1001".
            const std::string id = owner->userId.empty()
                                       ? kRowIdPrefix + std::to_string(view->viewId())
                                       : owner->userId;
            // The number advances only for characters that passed the checks above, so numbering
            // has no gaps. With two other players and one banned user the rows are 1, 2 and 3.
            AddRow(number++, owner->nickName, view->viewId(), id, admin);
        }
    }
    // Walks a copy, so a change to bannedUsers while rows are being added cannot invalidate the
    // loop. The prefix and the -1 together are what IsBannedRow looks for.
    for (const std::string& id : std::vector<std::string>(bannedUsers))
        AddRow(number++, KickOutListRow::kBannedPrefix + id, -1, id, admin);
}

KickOutListRow* KickOutWindow::AddRow(int number, std::string_view name, int viewId,
                                      const std::string& userId, bool admin) {
    const GameObject* original = rowTemplate.Get();
    Transform* container = rowsContainer.Get();
    if (original == nullptr || container == nullptr)
        return nullptr;
    GameObject& copy = Object::Instantiate(*original, container, false);
    // The template is inactive, and so would its copy be.
    copy.SetActive(true);
    copy.transform().SetLocalScale(Vector3(1, 1, 1));
    KickOutListRow* row = copy.GetComponent<KickOutListRow>();
    if (row == nullptr)
        return nullptr;
    row->SetIndex(number);
    row->SetPlayerName(name);
    row->playerViewId = viewId;
    // The mute state is copied into the row here, so a later change shows on the button's action
    // only after the rows are rebuilt.
    row->Setup(*this, userId, IsMuted(userId), admin);
    return row;
}

// ------------------------------------------------------------------ moderation

bool KickOutWindow::MayModerate(const Room& room, const Player& sender) {
    // Actor number 0 is excluded so that an unset sender cannot equal an unset master.
    if (sender.actorNumber != 0 && sender.actorNumber == room.masterActor)
        return true;
    const Value* named = room.Property(MultiplayerController::ROOM_ADMIN_USERID_KEY);
    const std::string* id = named != nullptr ? named->AsString() : nullptr;
    // A missing property, a value that is not a string and an empty id on either side all deny.
    // With "admin_uid" set to "u2", only a sender whose user id is "u2" passes here.
    return id != nullptr && !id->empty() && !sender.userId.empty() && *id == sender.userId;
}

void KickOutWindow::KickPlayer(int viewId) {
    NetworkView* target = NetworkView::Find(viewId);
    const std::optional<Player> owner = target != nullptr ? target->Owner() : std::nullopt;
    NetworkView* own = networkView();
    if (!owner || own == nullptr)
        return;
    // Goes out before the connection is closed, while the target can still receive it. The view id
    // travels along so that the receiver can confirm the character is its own.
    own->RPC("KickPlayerRPC", *owner, viewId);
    // Only the master can close a connection; an administrator's kick is
    // carried out by the kicked player's own client.
    if (IsMaster())
        world().Service<RoomClient>().CloseConnection(*owner);
}

void KickOutWindow::KickPlayerRPC(int viewId, const RpcInfo& info) {
    const RoomClient& rooms = world().Service<RoomClient>();
    const Room* room = rooms.CurrentRoom();
    if (room == nullptr || !info.sender || !MayModerate(*room, *info.sender)) {
        world().log().Warning("KickPlayerRPC ignored: actor " + std::to_string(info.SenderActor()) +
                              " is neither the master nor the room's administrator");
        return;
    }
    const NetworkView* view = NetworkView::Find(viewId);
    // The sender's rights are not enough: a call naming someone else's character must not make
    // this client leave.
    if (view == nullptr || !view->IsMine())
        return;
    world().log().Info("Kicked from the room by " + Safe(info.sender->nickName));
    if (GameObject* alert = kickedMeAlert.Get())
        alert->SetActive(true);
    // The delay leaves the alert on screen before the room is left. If the master closes the
    // connection sooner, KickMe finds no room and does nothing.
    Invoke("KickMe", kKickedDelay);
}

void KickOutWindow::BanUser(const std::string& userId) {
    SetBanned(userId, true);
}

void KickOutWindow::UnbanUser(const std::string& userId) {
    SetBanned(userId, false);
}

void KickOutWindow::SetBanned(const std::string& userId, bool ban) {
    // Unbanning someone who is not listed ends here. Banning someone already listed goes on, which
    // publishes the list again and closes any connection that user still has.
    if (userId.empty() || (!ban && !Holds(bannedUsers, userId)))
        return;
    RoomClient& rooms = world().Service<RoomClient>();
    // A non-master leaves its own bannedUsers untouched; the change comes back through the room
    // property once the master has written it.
    if (rooms.InRoom() && !rooms.IsMasterClient()) {
        // The master writes the list; an administrator asks it to.
        if (NetworkView* own = networkView(); own != nullptr && rooms.MasterClient() != nullptr)
            own->RPC("RequestBanRPC", *rooms.MasterClient(), userId, ban);
        return;
    }
    if (ban) {
        if (!Holds(bannedUsers, userId))
            bannedUsers.push_back(userId);
    } else {
        std::erase(bannedUsers, userId);
    }
    // The list is published before connections are closed, so the room already names the user when
    // they are dropped.
    PublishBannedUsers();
    if (ban && rooms.InRoom()) {
        // There is no early exit: each connection using this user id is closed.
        for (const Player& player : rooms.PlayerListOthers()) {
            if (player.userId == userId)
                rooms.CloseConnection(player);
        }
    }
    // Comes last because userId may refer to the string inside the pressed row, which this rebuild
    // destroys.
    RebuildRows();
}

void KickOutWindow::RequestBanRPC(std::string userId, bool ban, const RpcInfo& info) {
    const RoomClient& rooms = world().Service<RoomClient>();
    const Room* room = rooms.CurrentRoom();
    // A client that is not the master, for instance because the role moved while the request was
    // under way, stays silent and sends no answer.
    if (room == nullptr || !rooms.IsMasterClient() || !info.sender)
        return;
    NetworkView* own = networkView();
    const bool allowed = MayModerate(*room, *info.sender) && !userId.empty();
    if (allowed) {
        world().log().Info(std::string(ban ? "Ban" : "Unban") + " of " + Safe(userId) +
                           " asked by " + Safe(info.sender->nickName));
        // This client was just found to be the master, so SetBanned applies the change here and
        // does not forward it again.
        SetBanned(userId, ban);
    } else {
        world().log().Warning("RequestBanRPC refused: actor " + std::to_string(info.SenderActor()) +
                              " may not ban");
    }
    // Refusals are answered too, so the asker sees a result either way.
    if (own != nullptr)
        own->RPC("BanResultRPC", *info.sender, userId, ban, allowed);
}

void KickOutWindow::BanResultRPC(std::string userId, bool ban, bool done, const RpcInfo& info) {
    (void)info;
    // The line is posted with colour markup, so an id containing tags must not be read as part of
    // it. A refused ban of u2 reads "Ban of u2 refused by the master" in red.
    const std::string who = RichText::Neutralise(userId);
    if (!done)
        Report("<color=red>" + std::string(ban ? "Ban" : "Unban") + " of " + who +
               " refused by the master</color>");
    else
        Report(std::string(ban ? "Banned " : "Unbanned ") + who);
}

void KickOutWindow::Report(const std::string& line) const {
    world().log().Info(line);
    ChatController::PostSystemMessage(line, false);
}

void KickOutWindow::MuteUser(const std::string& userId) {
    SetMuted(userId, true);
}

void KickOutWindow::UnmuteUser(const std::string& userId) {
    SetMuted(userId, false);
}

void KickOutWindow::SetMuted(const std::string& userId, bool mute) {
    // Unmuting an id that is not listed changes nothing, so it neither publishes nor rebuilds.
    if (userId.empty() || (!mute && !Holds(mutedUsers, userId)))
        return;
    if (mute && !Holds(mutedUsers, userId))
        mutedUsers.push_back(userId);
    if (!mute)
        std::erase(mutedUsers, userId);
    // For the local player at once; for the whole room when the master
    // publishes the list.
    if (ChatController* chat = ChatController::Get())
        chat->SetLocallyMuted(userId, mute);
    PublishMutedUsers();
    RebuildRows();
}

void KickOutWindow::PublishBannedUsers() {
    PublishList(BannedUsersKey, bannedUsers);
}

void KickOutWindow::PublishMutedUsers() {
    PublishList(MutedUsersKey, mutedUsers);
}

void KickOutWindow::PublishList(const char* key, const std::vector<std::string>& list) {
    RoomClient& rooms = world().Service<RoomClient>();
    // Makes the publish calls harmless for anyone else, which is why SetMuted can call this
    // without checking the role.
    if (!rooms.InRoom() || !rooms.IsMasterClient())
        return;
    ValueArray values;
    for (const std::string& id : list)
        values.emplace_back(id);
    // The whole list is written each time. An emptied list goes out as an empty array, which tells
    // readers to clear theirs.
    rooms.SetRoomProperties({{key, Value(std::move(values))}});
}

void KickOutWindow::ReadList(const Room& room, const char* key, std::vector<std::string>& out) {
    const Value* value = room.Property(key);
    // An absent key means the room has no such list yet, so the local one is kept.
    if (value == nullptr)
        return;
    // Once the key exists its value replaces the local list entirely. A value that is not an array
    // leaves it empty, and entries that are not strings or are empty are skipped.
    out.clear();
    if (const ValueArray* list = value->AsArray()) {
        for (const Value& entry : *list) {
            if (const std::string* id = entry.AsString(); id != nullptr && !id->empty())
                out.push_back(*id);
        }
    }
}

void KickOutWindow::LoadModerationLists() {
    const RoomClient& rooms = world().Service<RoomClient>();
    // CurrentRoom() is dereferenced below, so this check has to come first.
    if (!rooms.InRoom())
        return;
    ReadList(*rooms.CurrentRoom(), BannedUsersKey, bannedUsers);
    ReadList(*rooms.CurrentRoom(), MutedUsersKey, mutedUsers);
}

void KickOutWindow::CheckBannedSelf() {
    const RoomClient& rooms = world().Service<RoomClient>();
    const std::string& ours = rooms.LocalPlayer().userId;
    // A client without a user id cannot be matched against the list and stays.
    if (!rooms.InRoom() || ours.empty() || !Holds(bannedUsers, ours))
        return;
    if (GameObject* alert = kickedMeAlert.Get())
        alert->SetActive(true);
    Invoke("KickMe", kBannedSelfDelay);
}

void KickOutWindow::KickMe() {
    RoomClient& rooms = world().Service<RoomClient>();
    // Runs after a delay, during which the room may already have been left or the connection
    // closed.
    if (!rooms.InRoom())
        return;
    // Leaving goes through the controller when there is one; the direct call is only the fallback.
    if (MultiplayerController* controller = (*MultiplayerController::instance).Get())
        controller->LeaveCurrentRoom();
    else
        rooms.LeaveRoom();
}

// Looks at this client's own mutedUsers, which may hold mutes the room's list does not.
bool KickOutWindow::IsMuted(std::string_view userId) const {
    return Holds(mutedUsers, userId);
}

}  // namespace sk
