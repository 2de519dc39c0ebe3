#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/ui/TouchKeyboard.h"

namespace sk {

class CharacterMotor;

// The in-match chat. Every character carries one; the chat calls travel on
// the character's view, so the service stamps each line with its owner. The
// copy on our own character is `Instance`: it holds the shown lines (the last
// five, thirty seconds each), reads the keyboard and redraws the window's chat
// rows. A line shows the sender's room name and badge and the team of its
// character, never what the call's arguments claim; what players typed is
// shown with its markup neutralised, and lines of muted players are not shown.
class ChatController : public Networked<ChatController> {
public:
    static constexpr const char* MutedUsersKey = "MutedUsers";
    static constexpr std::size_t kShownLines = 5;
    static constexpr float kLineSeconds = 30.0f;
    // A typed line and our name together stay within this many UTF-16 units.
    static constexpr std::size_t kTypedLimit = 44;
    static constexpr const char* kPlaceholder = "Enter your message";
    static constexpr const char* kMutedNotice =
        "<color=red>Вы замучены и не можете писать в чат</color>";
    static constexpr const char* kForbiddenQuad = "<quad size=-99999999 width=991111199999>";
    static constexpr const char* kForbiddenLog = "Запрещённая команда!";
    static constexpr const char* kBadgeTextColor = "<color=#FFD700>";

    struct ChatLine {
        std::string text;  // rich text, as shown
        float secondsLeft = kLineSeconds;
    };

    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& table);

    // The chat of our own character, or none.
    static WorldStatic<Handle<ChatController>> Instance;
    static ChatController* Get() { return (*Instance).Get(); }

    std::shared_ptr<TouchKeyboard> keyboard;
    // User ids muted in this room (the room's "MutedUsers").
    std::vector<std::string> mutedUsers;
    // Shown lines, oldest first.
    std::vector<ChatLine> lines;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations ----
    void OpenKeyboard();
    // Our line to everyone (refused when we are muted or it holds the
    // forbidden picture tag).
    void SendChatMessage(const std::string& text);
    // A system line: on this client only, or through our chat to the whole
    // room. Ignored when empty or when we have no chat.
    static void PostSystemMessage(std::string_view text, bool networked);
    // The texts of the shown lines, oldest first, the rest empty.
    std::array<std::string, kShownLines> GetMessageTexts() const;
    void RemoveOldestMessage();
    // Reads the room's "MutedUsers".
    void LoadMutedUsers();
    std::string GetOurName() const;
    std::string GetOurUserId() const;
    // Whether lines of that user id (or row id) are hidden here: muted in the
    // room, or by the local player for itself.
    bool IsMuted(std::string_view userId) const;
    // The local player mutes or unmutes a player for itself.
    void SetLocallyMuted(const std::string& userId, bool muted);

    // ---- remote calls (each runs on the chat of the sender's character) ----
    void AddMessageRPC(std::string message, const RpcInfo& info);
    void AddMessage2RPC(std::string message, std::string playerName, int team, const RpcInfo& info);
    void AddMessage3RPC(std::string message, std::string playerName, int team, std::string badge,
                        const RpcInfo& info);

    // The line formats, exposed for the tests and the players list.
    // `teamHex` empty: the name keeps the text's own colour.
    static std::string NameLine(std::string_view badgeTag, std::string_view teamHex,
                                std::string_view name, std::string_view message);
    // The gold wrap applies to a badge that is not empty and not "none".
    static bool HasBadge(std::string_view badge);

private:
    // The message handler behind PostSystemMessage, so the character reaches
    // the chat of its own object by name.
    void PostSystemMessageHere(std::string text, bool networked);
    void AddLine(std::string text);
    void Redraw() const;
    // The room line of a sender: its name, badge and the team colour of its
    // character, or false when the line must not be shown.
    bool SenderLine(const RpcInfo& info, const char* call, std::string& name, std::string& badge,
                    std::string& teamHex) const;
    bool SenderMuted(const RpcInfo& info) const;
    bool TeamInRange(int team, const char* call) const;
    CharacterMotor* Character() const;
    // The chat of our own character in this component's world.
    ChatController* Ours() const;
    void CutTypedText();

    std::vector<std::string> localMutes_;
};

}  // namespace sk
