#pragma once

namespace sk {

class Canvas;
class GameObject;
class ScreenManager;
class World;

// The saved maps' widget trees: the menu's saved-maps screen (mode buttons,
// search, the list, a message line, back) with its row (title, delete; the
// row loads), and the sandbox match's save panel (name, save, close) with the
// button that opens it.
class SavedMapsTemplates {
public:
    static constexpr const char* kScreen = "LoadSavedGameScreen";
    static constexpr const char* kRow = "SavedMapRow";
    static constexpr const char* kSavePanel = "SaveGamePanel";
    static constexpr const char* kSaveCanvas = "SaveMapCanvas";

    static void BuildScreen(GameObject& root);
    static void BuildRow(GameObject& root);
    static void BuildSavePanel(GameObject& root);

    // Registers every builder (once per process is enough).
    static void Register();
    // The menu part: the screen, hidden, under the menu's canvas.
    static void AddScreen(ScreenManager& manager, Canvas& canvas);
    // The match part: a canvas of its own with the save button and panel.
    static void AddSavePanel(World& world);
};

}  // namespace sk
