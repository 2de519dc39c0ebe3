#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/roomclient/Player.h"
#include "platform/ui/Text.h"

namespace sk {

// The profile card of a room: another player's public figures from the
// player properties below, and the publishing of the local player's.
class AccountInfoManager : public MonoBehaviour {
public:
    static constexpr const char* kNetNickname = "net_nickname";
    static constexpr const char* kNetLogin = "net_login";
    static constexpr const char* kNetLevel = "net_level";
    static constexpr const char* kNetHours = "net_hours";
    static constexpr const char* kNetKills = "net_kills";
    static constexpr const char* kNetDeaths = "net_deaths";
    static constexpr const char* kNetAssists = "net_assists";
    static constexpr const char* kNetChickJump = "net_chickjump";

    static WorldStatic<Handle<AccountInfoManager>> Instance;

    Handle<GameObject> profileWindow;
    Handle<Text> nicknameText;
    Handle<Text> levelText;
    Handle<Text> loginText;
    Handle<Text> hoursText;
    Handle<Text> killsText;
    Handle<Text> deathsText;
    Handle<Text> assistsText;
    Handle<Text> bestChickJumpText;

    void Awake() override;
    void OnDestroy() override;

    // Sets the eight properties on the local player when in a room.
    static void PublishProfile(const std::string& nickname, const std::string& login, int level,
                               float hours, int kills, int deaths, int assists,
                               float bestChickJumpTime);
    void ShowProfile(const Player* player);
    void CloseProfile();

    // "Best ChickJump Time: 02:05.45", or "---" without a time.
    static std::string FormatBestTime(float seconds);
};

}  // namespace sk
