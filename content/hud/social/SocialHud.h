#pragma once

namespace sk {

class Canvas;
class GameObject;
class World;

// The social panels of the in-match screen, built into every map scene after
// the in-match window: the chat rows and write button, the moderation window
// with its row, the profile card and the report form (one per run, kept
// across scenes). Each panel's component is set up before it wakes.
class SocialHud {
public:
    static constexpr const char* kCanvas = "SocialHud";
    static constexpr const char* kChat = "ChatWidget";
    static constexpr const char* kKickOut = "KickOutWindow";
    static constexpr const char* kProfileCard = "AccountInfoManager";
    static constexpr const char* kReportForm = "ReportPopupUI";

    // Adds them to the map scene being built in `world`.
    static void AddObjects(World& world);

    static GameObject& BuildChat(Canvas& canvas);
    static GameObject& BuildKickOutWindow(Canvas& canvas);
    static GameObject& BuildProfileCard(Canvas& canvas);
    static GameObject& BuildReportForm();
};

}  // namespace sk
