/*
 * Builds the saved-maps screen, its list row and the in-match save panel in code, and registers
 * the three builders by name as templates. Register has to run before a template is instantiated;
 * AddScreen calls it itself, while AddSavePanel relies on its caller having done so. The builders
 * create widgets, set public fields on the screen and panel components, and wire buttons by target
 * object and handler name. AddScreen hands its hidden copy to the screen manager, and AddSavePanel
 * puts its copy on a canvas of its own.
 */
#include "content/savedmaps/SavedMapsTemplates.h"

#include <string>

#include "content/menus/MenuStyle.h"
#include "core/screens/ScreenManager.h"
#include "menus/gametype/GameModeSelectionMenu.h"
#include "menus/savedmaps/LoadSavedGameScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "sandbox/saving/SaveGamePanel.h"
#include "sandbox/saving/SaveGamePanelButton.h"

namespace sk {

using namespace menu_style;

namespace {

// Gives null when no world is current or the world has no such template, so the caller's field may
// stay empty.
GameObject* TemplateNamed(const char* name) {
    World* world = World::Current();
    return world != nullptr ? world->templates().Find(name) : nullptr;
}

// Anchored at (ax, ay) of the parent, offset by (x, y).
void Anchor(Component& widget, float ax, float ay, float x, float y) {
    if (auto* rect = dynamic_cast<RectTransform*>(&widget.transform())) {
        // Both anchors are the same point, so the widget keeps its own size and moves with that
        // point instead of stretching with the parent.
        rect->SetAnchors(Vector2(ax, ay), Vector2(ax, ay));
        rect->SetAnchoredPosition(Vector2(x, y));
    }
}

}  // namespace

void SavedMapsTemplates::BuildRow(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta(Vector2(900, 44));
    Image& background = root.AddComponent<Image>();
    background.SetColor(Color(0.22f, 0.26f, 0.35f, 1.0f));
    root.AddComponent<Button>().SetTargetGraphic(&background);
    // The screen finds the label as the first child and delete as the second.
    Text& title = Label(rect, "Title", "", Vector2(700, 40), -90, 0, 20);
    title.SetAlignment(TextAnchor::MiddleLeft);
    // Lets a press on the text reach the row's button behind it.
    title.SetRaycastTarget(false);
    // No target or handler is given, so the builder wires no action to Delete. Measured from the
    // row's middle, the title spans -440 to 260 and this button 310 to 440, inside the row's 450.
    MakeButton(rect, "DeleteButton", "Delete", Vector2(130, 36), 375, 0, nullptr, {}, std::nullopt,
               Color(0.7f, 0.2f, 0.2f, 1.0f));
}

void SavedMapsTemplates::BuildScreen(GameObject& root) {
    RectTransform& rect = Stretch(root);
    LoadSavedGameScreen& screen = root.AddComponent<LoadSavedGameScreen>();
    Backdrop(rect, "Background", menu_style::kScreen);
    Label(rect, "Title", "Saved maps", Vector2(600, 60), 0, 320, 36);

    // The mode of the room a map opens in.
    GameObject& menuObject = GameObject::Create("GameModeSelectionMenu");
    menuObject.transform().SetParent(&rect, false);
    auto& menuRect = menuObject.AddComponent<RectTransform>();
    menuRect.SetSizeDelta(Vector2(260, 260));
    At(menuRect.gameObject().AddComponent<Image>(), -490, 60);
    menuObject.GetComponent<Image>()->SetColor(kPanel);
    GameModeSelectionMenu& menu = menuObject.AddComponent<GameModeSelectionMenu>();
    const std::pair<const char*, const char*> modes[] = {
        {"Sandbox", "SandboxSelected"},
        {"Free mode", "FreeModeSelected"},
        {"Deathmatch", "DeathmatchSelected"},
        {"Team fight", "TeamfightSelected"},
    };
    // The centres fall at 90, 32, -26 and -84. With buttons 46 high, a step of 58 leaves gaps of
    // 12, and the last ends at -107, inside the panel's lower edge at -130.
    float y = 90;
    for (const auto& [label, handler] : modes) {
        // The handler name doubles as the button's object name, so renaming one in the table
        // renames both.
        MakeButton(menuRect, handler, label, Vector2(220, 46), 0, y, &menuObject, handler);
        y -= 58;
    }
    screen.gameModeSelectionMenu = &menu;

    screen.searchInput = &Field(rect, "SearchInput", "Search", Vector2(420, 50), 0, 250);
    ScrollRect& list = WidgetFactory::MakeScrollView(rect, "SavedMapsList", Vector2(920, 440));
    if (Image* image = list.gameObject().GetComponent<Image>())
        image->SetColor(kPanel);
    // The list spans -340 to 580 across, which leaves 20 units to the mode menu's right edge at
    // -360.
    At(list, 120, -20);
    screen.container = list.content();
    screen.rowTemplate = TemplateNamed(kRow);
    Text& message = Label(rect, "Message", "", Vector2(800, 36), 120, -270, 20);
    message.SetColor(kAccent);
    message.gameObject().SetActive(false);
    screen.messageLabel = &message;
    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
}

void SavedMapsTemplates::BuildSavePanel(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    // The root fills its parent with no margins, so children anchored to its corners follow the
    // edges of the screen.
    rect.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect.SetOffsetMin(Vector2(0, 0));
    rect.SetOffsetMax(Vector2(0, 0));
    // The opener sits on the root and not on the window, because the window is switched off below
    // while the root stays active to bring it back.
    SaveGamePanelButton& opener = root.AddComponent<SaveGamePanelButton>();

    Image& window = WidgetFactory::Panel(rect, "SavePanel", Vector2(560, 260));
    window.SetColor(kPanel);
    Anchor(window, 0.5f, 0.5f, 0, 0);
    SaveGamePanel& panel = window.gameObject().AddComponent<SaveGamePanel>();
    Label(window.transform(), "Title", "Save this map", Vector2(500, 50), 0, 90, 26);
    panel.gameNameInput =
        &Field(window.transform(), "NameInput", "Map name", Vector2(460, 56), 0, 20);
    // Save is sent to the window, which carries SaveGamePanel; Close goes to the root, which
    // carries the opener.
    MakeButton(window.transform(), "SaveButton", "Save", Vector2(180, 56), -100, -80,
               &window.gameObject(), "OnSaveBtnClick", std::nullopt, kAccent);
    MakeButton(window.transform(), "CloseButton", "Close", Vector2(180, 56), 100, -80, &root,
               "ClosePanel");
    window.gameObject().SetActive(false);
    opener.panel = &window.gameObject();

    Button& open =
        MakeButton(rect, "SaveMapButton", "Save map", Vector2(160, 60), 0, 0, &root, "TogglePanel");
    // On the left edge between the bodyguard's button and the inventory's.
    Anchor(open, 0, 1, 95, -420);
}

void SavedMapsTemplates::Register() {
    const std::pair<const char*, void (*)(GameObject&)> builders[] = {
        {kRow, &BuildRow}, {kScreen, &BuildScreen}, {kSavePanel, &BuildSavePanel}};
    for (const auto& [name, builder] : builders) {
        // Builders already registered are skipped, so Register can be called repeatedly, as for
        // each new world.
        if (!TemplateLibrary::HasRegisteredBuilder(name))
            TemplateLibrary::RegisterBuilder(name, builder);
    }
}

void SavedMapsTemplates::AddScreen(ScreenManager& manager, Canvas& canvas) {
    Register();
    GameObject* screen = Object::InstantiateTemplate(kScreen);
    if (screen == nullptr)
        return;
    screen->transform().SetParent(&canvas.transform(), false);
    // The screen starts hidden. If the template gave no object, the function has already returned
    // and the manager's field is untouched.
    screen->SetActive(false);
    manager.loadSavedGameScreen = screen->GetComponent<BaseScreen>();
}

void SavedMapsTemplates::AddSavePanel(World& world) {
    // Scaled as the match window and the touch controls are, so the button's
    // edge lines up with theirs on every screen shape; above the touch
    // controls (10) and the sandbox's screen (11), whose look and stick areas
    // would take its presses, below the match window (20).
    Canvas& canvas = WidgetFactory::ScreenCanvas(kSaveCanvas, Vector2(1280, 720), 12);
    // A missing template is logged and leaves the new canvas empty.
    if (WidgetFactory::CopyTemplateInto(canvas, kSavePanel) == nullptr)
        world.log().Error("The save panel's template is missing");
}

}  // namespace sk
