#pragma once

namespace sk {

class GameObject;

// The widget trees of the menu's screens as templates: each screen's
// component with its widgets, and the rows the screens copy. Placed by
// MenuSceneContent; tests may instantiate any of them alone.
class MenuTemplates {
public:
    static constexpr const char* kMainMenu = "MainMenuScreen";
    static constexpr const char* kConnection = "GameConnectionScreen";
    static constexpr const char* kRoomRow = "RoomRow";
    static constexpr const char* kCreateRoom = "GameTypeSelectScreen";
    static constexpr const char* kMapButton = "MapItemButton";

    static void BuildMainMenu(GameObject& root);
    static void BuildConnection(GameObject& root);
    static void BuildRoomRow(GameObject& root);
    static void BuildCreateRoom(GameObject& root);
    static void BuildMapButton(GameObject& root);

    // Registers every builder (once per process is enough).
    static void Register();
};

}  // namespace sk
