#pragma once

#include <string>
#include <string_view>

#include "core/catalogue/PlayerBadge.h"
#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Loads the local player's badge from the cloud and turns badge texts and
// values into the coloured tag shown before a name.
class BadgeManager : public MonoBehaviour {
public:
    static constexpr const char* kCloudKey = "badge";

    static WorldStatic<Handle<BadgeManager>> Instance;

    PlayerBadge localBadge = PlayerBadge::None;

    void Awake() override;
    void OnDestroy() override;

    // Loads the cloud "badge" of the signed-in player into the session and
    // the manager; failures are logged and leave no badge.
    static Task<> LoadBadgeStatic();
    Task<> LoadBadge();
    // Keeps `text` in the session and sets localBadge from it.
    void SetBadge(std::string_view text);

    // The badge a text names: trimmed, lower-cased (ASCII only), matched exactly.
    static PlayerBadge ParseBadge(std::string_view text);
    // "" for an empty text or "none", else the tag of the matching word.
    static std::string GetBadgeTag(std::string_view text);
    // The tag of values 1 to 6, "" otherwise.
    static std::string GetBadgeTagById(PlayerBadge badge);
};

}  // namespace sk
