#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/ui/Button.h"

namespace sk {

class KickOutListRow;
class Room;

// The moderation window of a match: a row per other player and per banned
// user. Room administrators kick and ban, everyone mutes, reports and
// inspects. The ban and mute lists are the room's "BannedUsers" and
// "MutedUsers", which only the master writes: an administrator who is not
// the master asks the master to ban, and hears back whether it was done. A
// kick is honoured by the kicked player's own client, which leaves the room,
// only when the master or the room's named administrator sent it.
class KickOutWindow : public Networked<KickOutWindow> {
public:
    static constexpr const char* BannedUsersKey = "BannedUsers";
    static constexpr const char* MutedUsersKey = "MutedUsers";
    // The window's scene view, the same in every map scene.
    static constexpr std::int32_t kViewId = 2;
    static constexpr float kKickedDelay = 1.14f;
    static constexpr float kBannedSelfDelay = 1.5f;
    static constexpr const char* kRowIdPrefix = "ViewID_";

    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& table);

    static WorldStatic<Handle<KickOutWindow>> instance;
    static KickOutWindow* Get() { return (*instance).Get(); }

    // ---- set on the template ----
    Handle<Button> openCloseButton;
    Handle<Transform> rowsContainer;
    Handle<GameObject> window;
    Handle<GameObject> rowTemplate;  // an inactive row carrying a KickOutListRow
    Handle<GameObject> kickedMeAlert;
    std::vector<std::string> bannedUsers;
    std::vector<std::string> mutedUsers;

    void Awake() override;
    void Start() override;
    // Rebuilds the shown rows after a change of the room's lists or players.
    void Update() override;
    void OnDestroy() override;

    // ---- window ----
    void ToggleWindowVisibility();
    void SetWindowVisible(bool visible);
    bool IsWindowVisible() const;
    void RebuildRows();
    KickOutListRow* AddRow(int number, std::string_view name, int viewId, const std::string& userId,
                           bool admin);
    std::vector<KickOutListRow*> Rows() const;

    // ---- moderation ----
    void KickPlayer(int viewId);
    void BanUser(const std::string& userId);
    void UnbanUser(const std::string& userId);
    void MuteUser(const std::string& userId);
    void UnmuteUser(const std::string& userId);
    void PublishBannedUsers();
    void PublishMutedUsers();
    void LoadModerationLists();
    void CheckBannedSelf();
    void KickMe();
    bool IsMuted(std::string_view userId) const;

    // Whether `sender` may kick and ban in `room`: its master, or the player
    // whose verified user id the room names in "admin_uid".
    static bool MayModerate(const Room& room, const Player& sender);

    // ---- remote calls ----
    // To the owner of the view: leave the room, when the sender may moderate.
    void KickPlayerRPC(int viewId, const RpcInfo& info);
    // To the master, from an administrator that is not the master.
    void RequestBanRPC(std::string userId, bool ban, const RpcInfo& info);
    // From the master to that administrator: whether the change was made.
    void BanResultRPC(std::string userId, bool ban, bool done, const RpcInfo& info);

private:
    void SetBanned(const std::string& userId, bool ban);
    void SetMuted(const std::string& userId, bool mute);
    void Report(const std::string& line) const;
    static void ReadList(const Room& room, const char* key, std::vector<std::string>& out);
    void PublishList(const char* key, const std::vector<std::string>& list);
    bool IsMaster() const;

    bool rebuildPending_ = false;
};

}  // namespace sk
