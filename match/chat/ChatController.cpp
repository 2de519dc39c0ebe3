/*
 * Chat lines leave as room calls on the sender's own character and arrive at that character's copy
 * on the receiving clients. The copy checks mutes, and for player lines also the sender and the
 * team range, builds the text from room data and hands it to the local player's chat through
 * AddLine. That one instance, claimed in Awake and released in OnDestroy, owns the list of lines,
 * ages it in Update and redraws the window when the list changes. Mutes are looked up in the same
 * instance, whichever copy asks.
 */
#include "match/chat/ChatController.h"

#include <algorithm>

#include "character/motor/CharacterMotor.h"
#include "character/motor/SpawnValues.h"
#include "core/catalogue/BadgeManager.h"
#include "core/catalogue/DataModel.h"
#include "core/session/GameSession.h"
#include "core/utils/GeneralUtils.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/ui/RichText.h"

namespace sk {

WorldStatic<Handle<ChatController>> ChatController::Instance;

namespace {

constexpr const char* kJoinedSuffix = " joined game";
constexpr const char* kLeftSuffix = " has left game!";

// Text from a peer as this client shows it: well-formed UTF-8 whose markup
// cannot open a tag.
std::string Neutral(std::string_view text) {
    // The encoding is repaired first, so that the markup step works on well-formed text.
    return RichText::Neutralise(Format::SanitizeUtf8(text));
}

std::string Hex(Color colour) {
    return GeneralUtils::ColorToHex(Color32(colour));
}

// The team arrives from a peer as a plain int, so it is held to the ids from None to
// CounterTerrorist, both ends included.
bool IsTeam(int team) {
    return team >= static_cast<int>(TeamID::None) &&
           team <= static_cast<int>(TeamID::CounterTerrorist);
}

}  // namespace

const RpcTable& ChatController::Rpcs() {
    // Every line travels on the sender's own character, so only its owner may
    // send; the owner's name, badge and team are read on arrival.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("AddMessageRPC", &ChatController::AddMessageRPC, RpcSender::Owner),
            Rpc("AddMessage2RPC", &ChatController::AddMessage2RPC, RpcSender::Owner),
            Rpc("AddMessage3RPC", &ChatController::AddMessage3RPC, RpcSender::Owner),
        }};
    return table;
}

void ChatController::DeclareMessages(MessageTable& table) {
    table.Add("PostSystemMessage", &ChatController::PostSystemMessageHere);
}

// ------------------------------------------------------------------ lifecycle

void ChatController::Awake() {
    // Claimed at once, so that our character's first lines already land here.
    const NetworkView* view = networkView();
    if (view != nullptr && view->viewId() > 0 && IsMine())
        *Instance = this;
}

void ChatController::Start() {
    if (GameWindow::Get() == nullptr) {
        // The claim made in Awake is given back before the object goes; later posts then find no
        // chat and return early.
        if (Ours() == this)
            *Instance = nullptr;
        Object::Destroy(this);
        return;
    }
    if (Ours() != this)
        return;
    // The room may already hold a mute list when we enter, and the event only reports later
    // changes, so the list is also read once here.
    LoadMutedUsers();
    MultiplayerController::RoomPropertiesChanged.Subscribe(*this, [this] { LoadMutedUsers(); });
    // This goes out as AddMessageRPC, so on arrival the line loses its markup unless this client
    // is the master.
    PostSystemMessage(SpawnValues::LocalPlayerName() + kJoinedSuffix, true);
}

void ChatController::OnDestroy() {
    // Our own chat posts no leave line; it only releases the claim.
    if (Ours() == this) {
        *Instance = nullptr;
        return;
    }
    // Another player's character went: its leave line, on this client only.
    const CharacterMotor* character = Character();
    const DataModel* catalogue = (*DataModel::instance).Get();
    if (character == nullptr || catalogue == nullptr)
        return;
    // Posted locally because each client destroys its own copy of the character and so writes its
    // own line; a networked post would repeat it once per client. The colour is the catalogue's
    // for that team, not relative to the reader as in SenderLine. Local lines keep their markup,
    // so the name is neutralised here.
    PostSystemMessage("<b><color=#" + Hex(catalogue->GetTeamColor(character->myTeam)) + ">" +
                          Neutral(character->playerInfo.name) + "</color></b>" + kLeftSuffix,
                      false);
}

void ChatController::Update() {
    if (Ours() != this)
        return;
    // The local copy keeps the keyboard alive after the member is reset, so its text can still be
    // read. Done is tested before active, so a finished keyboard that is no longer active still
    // sends its text instead of counting as cancelled.
    if (const std::shared_ptr<TouchKeyboard> typing = keyboard) {
        if (typing->done()) {
            keyboard.reset();
            SendChatMessage(typing->text());
        } else if (!typing->active()) {
            keyboard.reset();  // cancelled or closed
        } else {
            CutTypedText();
        }
    }
    bool changed = false;
    const float dt = Time::deltaTime();
    // Walking from the back means an erase shifts only lines that were already aged; going
    // forward, the line after an erased one would miss this frame's countdown. Several lines may
    // expire in one frame, but the window is redrawn once.
    for (std::size_t i = lines.size(); i-- > 0;) {
        lines[i].secondsLeft -= dt;
        if (lines[i].secondsLeft < 0.0f) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    if (changed)
        Redraw();
}

void ChatController::CutTypedText() {
    // Lengths are UTF-16 units, not bytes: a Cyrillic name of 5 letters takes 10 bytes in UTF-8
    // but counts as 5, leaving 44 - 5 = 39 units to type.
    const std::size_t name = Format::Utf16Length(GetOurName());
    // A name as long as the limit leaves nothing to type (never a negative cut).
    const std::size_t limit = name < kTypedLimit ? kTypedLimit - name : 0;
    if (Format::Utf16Length(keyboard->text()) > limit)
        keyboard->SetText(Format::Utf16Truncate(keyboard->text(), limit));
}

// ------------------------------------------------------------------ operations

void ChatController::OpenKeyboard() {
    TouchKeyboardOptions options;
    options.type = TouchKeyboardType::Default;
    options.placeholder = kPlaceholder;
    keyboard = TouchKeyboard::Open("", options);
}

void ChatController::SendChatMessage(const std::string& text) {
    if (text.empty())
        return;
    // Only the room's list is consulted here, not the local mutes. The receivers check the sender
    // again in SenderMuted, so this test mainly gives the muted player the notice, which is added
    // on this client alone.
    const std::string ourId = GetOurUserId();
    if (!ourId.empty() &&
        std::find(mutedUsers.begin(), mutedUsers.end(), ourId) != mutedUsers.end()) {
        AddLine(kMutedNotice);
        return;
    }
    if (Format::Contains(text, kForbiddenQuad)) {
        world().log().Warning(kForbiddenLog);
        return;
    }
    NetworkView* view = networkView();
    const CharacterMotor* character = Character();
    if (view == nullptr || view->viewId() <= 0 || character == nullptr)
        return;
    std::string badge = "none";
    if (const GameSession* session = GameSession::GetInstance();
        session != nullptr && !session->badge.empty())
        badge = session->badge;
    // RpcTarget::All includes this client, so our own line is not added here but comes back
    // through AddMessage3RPC. There the name and badge arguments are discarded in favour of the
    // sender's room data, and the team is only checked for its range.
    view->RPC("AddMessage3RPC", RpcTarget::All, text, GetOurName(),
              static_cast<int>(character->myTeam), badge);
}

void ChatController::PostSystemMessage(std::string_view text, bool networked) {
    ChatController* chat = Get();
    if (text.empty() || chat == nullptr)
        return;
    // A local line is stored as given, markup included, so a caller must neutralise any peer's
    // text before passing it in.
    if (!networked) {
        chat->AddLine(std::string(text));
        return;
    }
    if (NetworkView* view = chat->networkView(); view != nullptr && view->viewId() > 0)
        view->RPC("AddMessageRPC", RpcTarget::All, std::string(text));
}

void ChatController::PostSystemMessageHere(std::string text, bool networked) {
    PostSystemMessage(text, networked);
}

std::array<std::string, ChatController::kShownLines> ChatController::GetMessageTexts() const {
    std::array<std::string, kShownLines> texts;
    for (std::size_t i = 0; i < lines.size() && i < kShownLines; ++i)
        texts[i] = lines[i].text;
    return texts;
}

void ChatController::RemoveOldestMessage() {
    if (lines.empty())
        return;
    lines.erase(lines.begin());
    Redraw();
}

void ChatController::LoadMutedUsers() {
    const RoomClient& rooms = world().Service<RoomClient>();
    const Room* room = rooms.InRoom() ? rooms.CurrentRoom() : nullptr;
    const Value* value = room != nullptr ? room->Property(MutedUsersKey) : nullptr;
    // Without a room or the property, the previous list stays in force. A property that is present
    // but is not an array leaves `loaded` empty and so clears the list.
    if (value == nullptr)
        return;
    std::vector<std::string> loaded;
    if (const ValueArray* list = value->AsArray()) {
        for (const Value& entry : *list) {
            // Entries that are not strings, or are empty, are skipped one by one; the rest of the
            // list still counts.
            if (const std::string* id = entry.AsString(); id != nullptr && !id->empty())
                loaded.push_back(*id);
        }
    }
    mutedUsers = std::move(loaded);
}

std::string ChatController::GetOurName() const {
    // Going through Ours() makes the answer the local player's name even when another character's
    // copy is asked; it is empty while we have no chat.
    const ChatController* ours = Ours();
    const CharacterMotor* character = ours != nullptr ? ours->Character() : nullptr;
    return character != nullptr ? character->playerInfo.name : std::string();
}

std::string ChatController::GetOurUserId() const {
    return world().Service<RoomClient>().LocalPlayer().userId;
}

bool ChatController::IsMuted(std::string_view userId) const {
    if (userId.empty())
        return false;
    // The lists that count are those of our own chat, because the call usually runs on the
    // sender's copy. That copy's own lists serve only while no instance is claimed.
    const ChatController* ours = Ours();
    const ChatController& lists = ours != nullptr ? *ours : *this;
    auto listed = [&](const std::vector<std::string>& ids) {
        return std::find(ids.begin(), ids.end(), userId) != ids.end();
    };
    return listed(lists.mutedUsers) || listed(lists.localMutes_);
}

void ChatController::SetLocallyMuted(const std::string& userId, bool muted) {
    // Erasing first keeps an id in the list at most once, so muting twice and unmuting once leaves
    // the player unmuted. The change is made on this object while IsMuted reads our own chat's
    // list, so it must be called on that chat to take effect.
    std::erase(localMutes_, userId);
    if (muted && !userId.empty())
        localMutes_.push_back(userId);
}

ChatController* ChatController::Ours() const {
    // Looks in the component's own world, where the static Get() is given none.
    return Instance.Get(world()).Get();
}

CharacterMotor* ChatController::Character() const {
    return GetComponent<CharacterMotor>();
}

// ------------------------------------------------------------------ lines

void ChatController::AddLine(std::string text) {
    // The receiving copy may belong to any character, yet the line always goes into our own chat's
    // list.
    ChatController* chat = Ours();
    if (chat == nullptr)
        return;
    chat->lines.push_back({std::move(text), kLineSeconds});
    while (chat->lines.size() > kShownLines)
        chat->lines.erase(chat->lines.begin());
    chat->Redraw();
}

void ChatController::Redraw() const {
    GameWindow* window = GameWindow::Get();
    if (window == nullptr)
        return;
    // All five texts are passed, trailing empty ones included, so the window also learns which
    // rows no longer have a line.
    const std::array<std::string, kShownLines> texts = GetMessageTexts();
    window->ShowChatLines(std::vector<std::string>(texts.begin(), texts.end()));
}

bool ChatController::HasBadge(std::string_view badge) {
    // Trimming and folding make "  None " count as no badge, while an unlisted word such as
    // "wizard" still counts as one.
    const std::string word = Format::ToLowerInvariant(Format::Trim(badge));
    return !word.empty() && word != "none";
}

std::string ChatController::NameLine(std::string_view badgeTag, std::string_view teamHex,
                                     std::string_view name, std::string_view message) {
    // The parts are joined as they are, so name and message must already be neutralised. With no
    // badge tag and no colour, "n1" and "hi" give a bold n1 followed by " : hi".
    std::string line(badgeTag);
    line += "<b>";
    if (!teamHex.empty()) {
        line += "<color=#";
        line += teamHex;
        line += ">";
        line += name;
        line += "</color>";
    } else {
        line += name;
    }
    line += "</b> : ";
    line += message;
    return line;
}

bool ChatController::TeamInRange(int team, const char* call) const {
    if (IsTeam(team))
        return true;
    // An out-of-range team drops the whole line rather than being clamped, and the log names the
    // call that carried it.
    world().log().Warning(std::string("Chat line '") + call + "' dropped: team " +
                          std::to_string(team) + " is out of range");
    return false;
}

bool ChatController::SenderMuted(const RpcInfo& info) const {
    if (!info.sender)
        return false;
    const std::string& id = info.sender->userId;
    // A sender without a user id is looked up by its view instead: view 1001 becomes
    // "ViewID_1001". The same form has to be used when muting such a player.
    return IsMuted(id.empty() ? "ViewID_" + std::to_string(info.viewId) : id);
}

bool ChatController::SenderLine(const RpcInfo& info, const char* call, std::string& name,
                                std::string& badge, std::string& teamHex) const {
    // The output strings are written only after the sender and mute checks pass, so on false the
    // caller must not use them.
    if (!info.sender) {
        world().log().Warning(std::string("Chat line '") + call +
                              "' dropped: its sender has left the room");
        return false;
    }
    if (SenderMuted(info))
        return false;
    name = Neutral(info.sender->nickName);
    badge = "none";
    if (const Value* property = info.sender->Property(MultiplayerController::BADGE_PROPERTY_KEY);
        property != nullptr && property->AsString() != nullptr)
        badge = Format::SanitizeUtf8(*property->AsString());
    teamHex.clear();
    const CharacterMotor* character = Character();
    const GameController* controller = GameController::Get();
    // An empty colour stands for "no team", or for a missing character or controller, and makes
    // NameLine leave the name uncoloured. The team is the one the character has on arrival of the
    // line.
    if (character != nullptr && controller != nullptr && character->myTeam != TeamID::None)
        teamHex = Hex(controller->GetTeamColorRelative(character->myTeam));
    return true;
}

void ChatController::AddMessageRPC(std::string message, const RpcInfo& info) {
    if (Ours() == nullptr || SenderMuted(info))
        return;
    const RoomClient& rooms = world().Service<RoomClient>();
    // A sender that is gone counts as not the master. For others, Strip takes out well-formed tags
    // and Neutral then keeps a leftover open one from taking effect.
    const bool fromMaster = info.sender && info.sender->actorNumber == rooms.masterActor();
    // Only the master's system lines keep their markup; anyone else's lose it.
    AddLine(fromMaster ? Format::SanitizeUtf8(message) : Neutral(RichText::Strip(message)));
}

void ChatController::AddMessage2RPC(std::string message, std::string playerName, int team,
                                    const RpcInfo& info) {
    (void)playerName;
    // SenderLine looks up the badge here too, but this form of the line leaves it out, so the text
    // gets neither tag nor gold.
    std::string name, badge, hex;
    if (Ours() == nullptr || !TeamInRange(team, "AddMessage2RPC") ||
        !SenderLine(info, "AddMessage2RPC", name, badge, hex))
        return;
    AddLine(NameLine("", hex, name, Neutral(message)));
}

void ChatController::AddMessage3RPC(std::string message, std::string playerName, int team,
                                    std::string badge, const RpcInfo& info) {
    (void)playerName;
    (void)badge;
    std::string name, senderBadge, hex;
    if (Ours() == nullptr || !TeamInRange(team, "AddMessage3RPC") ||
        !SenderLine(info, "AddMessage3RPC", name, senderBadge, hex))
        return;
    std::string text = Neutral(message);
    // The gold wrap is added after the message is neutralised; the other way round, our own colour
    // tag would be shown as text.
    if (HasBadge(senderBadge))
        text = kBadgeTextColor + text + "</color>";
    AddLine(NameLine(BadgeManager::GetBadgeTag(senderBadge), hex, name, text));
}

}  // namespace sk
