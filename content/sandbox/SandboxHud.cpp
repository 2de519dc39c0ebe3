/*
 * Builds the sandbox's share of the match screen in code, as a tree of widgets under one root.
 * Build stretches the root's rectangle, adds a SandboxHudBindings to it and passes that one object
 * to four builders, which lay out a group of widgets each and store pointers to them in it. Click
 * and change listeners are not attached here: the bindings do that from the stored fields, so a
 * new button that is not stored gets no action from them. Register or AddTo makes the tree known
 * under kTemplate, and AddObjects puts a copy of it on a canvas.
 */
#include "content/sandbox/SandboxHud.h"

#include <string>
#include <vector>

#include "content/sandbox/SandboxHudBindings.h"
#include "core/services/GameMessageLogger.h"
#include "hud/controls/LongBtnTapRadialImage.h"
#include "hud/controls/LongTapButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "sandbox/building/InventaryItemButton.h"
#include "sandbox/building/InventaryWidget.h"
#include "sandbox/building/InventoryInputController.h"
#include "sandbox/worldprops/TextProp.h"

namespace sk {

namespace {

constexpr Color kButtonColor{0.22f, 0.42f, 0.78f, 0.9f};
constexpr Color kAreaColor{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kPanelColor{0.12f, 0.14f, 0.2f, 0.92f};
constexpr Color kLabelColor{0.95f, 0.96f, 0.98f, 1.0f};
// The build controls stand in two columns left of the touch controls'
// buttons, from the right edge as those are placed, so that the gap between
// them holds on every screen shape (4:3 too); the props' buttons line up with
// them above, the drag areas in a column of their own on their left.
constexpr Vector2 kColumnButton{130, 50};
// Column centres, counted from the right edge. With buttons 130 wide the left column covers -720
// to -590 and the right one -580 to -450, which leaves 10 between them; a wider kColumnButton
// needs the columns moved apart.
constexpr float kLeftColumn = -655;
constexpr float kRightColumn = -515;
// -655 - 150 = -805. A drag area 150 wide then covers -880 to -730 and ends 10 short of the left
// column's edge at -720.
constexpr float kDragColumn = kLeftColumn - 150;
constexpr Vector2 kDragArea{150, 80};
// The interact and text-prop buttons stand in the jump button's column, from
// the bottom right corner as the touch controls are placed, so they keep
// clear of the grenade, sniper and camera buttons on every screen shape.
constexpr float kJumpColumn = -370;

// Anchors `widget` at (ax, ay) of its parent (0..1) and places its centre
// (x, y) from there.
void At(Component& widget, float ax, float ay, float x, float y) {
    // Both anchors get the same point, so the widget keeps its own size whatever the parent's. For
    // example (1, 0) with (-515, 300) puts the centre 515 left of the bottom right corner and 300
    // above it. A widget whose transform is not a RectTransform is left as it is, without a
    // message.
    if (auto* rect = dynamic_cast<RectTransform*>(&widget.transform())) {
        rect->SetAnchors(Vector2(ax, ay), Vector2(ax, ay));
        rect->SetAnchoredPosition(Vector2(x, y));
    }
}

// Stretches `rect` over its parent exactly (a new one is 100 larger).
void Fill(RectTransform& rect) {
    // The anchors go first because the offsets are measured from them; with both offsets zero the
    // edges follow the parent's at any size.
    rect.SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect.SetOffsetMin(Vector2(0, 0));
    rect.SetOffsetMax(Vector2(0, 0));
}

// Puts the sandbox's colours and a label of size 20 on the factory's button. The image and the
// text are both looked up, and if one is missing that part of the styling is skipped and the
// button is still returned. Callers that want another look change it afterwards, as DragArea and
// the two long captions in BuildControls do.
Button& MakeButton(Transform& parent, std::string name, std::string label, Vector2 size) {
    Button& button = WidgetFactory::MakeButton(parent, std::move(name), std::move(label), size);
    if (auto* image = dynamic_cast<Image*>(button.targetGraphic()))
        image->SetColor(kButtonColor);
    if (Text* text = button.gameObject().GetComponentInChildren<Text>(true)) {
        text->SetColor(kLabelColor);
        text->SetFontSize(20);
    }
    return button;
}

// A press-and-hold area for turning the held prop.
Button& DragArea(Transform& parent, std::string name, std::string label) {
    Button& area = MakeButton(parent, std::move(name), std::move(label), kDragArea);
    // MakeButton has already painted the area in kButtonColor; white at 0.18 opacity replaces
    // that, so the view shows through.
    if (auto* image = dynamic_cast<Image*>(area.targetGraphic()))
        image->SetColor(kAreaColor);
    return area;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 size, int fontSize) {
    Text& label = WidgetFactory::Label(parent, std::move(name), std::move(text), size);
    label.SetColor(kLabelColor);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Labels lie on top of buttons and panels, and must not catch the presses meant for what is
    // under them.
    label.SetRaycastTarget(false);
    return label;
}

// A tab or item button template: an icon, a title, a lock and a number.
GameObject& ButtonTemplate(Transform& parent, std::string name, Vector2 size, bool numbered) {
    // The button's own caption stays empty, as the text goes into the separate Title label below.
    Button& button = MakeButton(parent, std::move(name), "", size);
    GameObject& object = button.gameObject();
    InventaryItemButton& item = object.AddComponent<InventaryItemButton>();
    // The icon scales with the button: 130 by 110 gives 71.5 by 60.5, raised 13.2 above the
    // middle. Its lower edge is then about 38 above the button's, clear of the title, which ends
    // at 26.
    Image& icon = WidgetFactory::Panel(object.transform(), "Icon", size * 0.55f);
    icon.SetColor(Color(1, 1, 1, 1));
    icon.SetRaycastTarget(false);
    At(icon, 0.5f, 0.5f, 0, size.y * 0.12f);
    Text& title = Label(object.transform(), "Title", "", Vector2(size.x, 24), 14);
    At(title, 0.5f, 0.0f, 0, 14);
    Image& lock = WidgetFactory::Panel(object.transform(), "Lock", Vector2(28, 28));
    lock.SetColor(Color(0.1f, 0.1f, 0.1f, 0.85f));
    lock.SetRaycastTarget(false);
    // Half of 28 plus a margin of 2 gives the 16, so the lock sits just inside the top right
    // corner. It starts hidden.
    At(lock, 1.0f, 1.0f, -16, -16);
    lock.gameObject().SetActive(false);
    item.icon = &icon;
    item.title = &title;
    item.lockImg = &lock;
    // Tabs pass false and keep indexText unset, so whatever writes the number has to allow for its
    // absence.
    if (numbered) {
        Text& index = Label(object.transform(), "Index", "", Vector2(30, 24), 14);
        At(index, 0.0f, 1.0f, 16, -14);
        item.indexText = &index;
    }
    // Hidden once its parts are wired, since it is a pattern for the inventory's buttons and not a
    // button of the screen itself.
    object.SetActive(false);
    return object;
}

// Makes the widgets first, then gives them to InventoryInputController, and last to the bindings.
// The controller mostly takes game objects, the bindings take the Button components whose events
// they listen to, so a new control usually needs a line in both lists. The rows stand 60 apart,
// from 60 to 300 above the bottom; at 50 high that leaves 10 between them.
void BuildControls(Transform& root, SandboxHudBindings& b) {
    RectTransform& panel = RectTransform::Create("BuildControls", &root);
    Fill(panel);
    InventoryInputController& controls =
        panel.gameObject().AddComponent<InventoryInputController>();
    b.controls = &controls;

    Button& select = MakeButton(panel, "SelectButton", "Pick up", kColumnButton);
    At(select, 1, 0, kRightColumn, 300);
    Button& deselect = MakeButton(panel, "DeselectButton", "Let go", kColumnButton);
    // The same place as the pick-up button. The two overlap exactly, so only one may be visible at
    // a time; this one is hidden at the end of the function.
    At(deselect, 1, 0, kRightColumn, 300);
    Button& remove = MakeButton(panel, "RemoveButton", "Remove", kColumnButton);
    At(remove, 1, 0, kLeftColumn, 300);
    Button& throwButton = MakeButton(panel, "ThrowButton", "Throw", kColumnButton);
    At(throwButton, 1, 0, kRightColumn, 240);
    // The hold logic sits on the button's own object but is not attached to its events here; the
    // bindings pass the press and the release on to it.
    LongTapButton& hold = throwButton.gameObject().AddComponent<LongTapButton>();
    // A bar as wide as the button and 8 high, centred 4 above the lower edge, so it covers the
    // lowest 8. The Filled type allows a part of it to be drawn, and with raycasts off it does not
    // take the press from the button beneath.
    Image& charge = WidgetFactory::Panel(throwButton.transform(), "Charge", Vector2(130, 8));
    charge.SetColor(Color(1.0f, 0.6f, 0.15f, 1.0f));
    charge.SetType(ImageType::Filled);
    charge.SetRaycastTarget(false);
    At(charge, 0.5f, 0.0f, 0, 4);
    charge.gameObject().AddComponent<LongBtnTapRadialImage>().img = &charge;

    Button& sizePlus = MakeButton(panel, "SizePlus", "Bigger", kColumnButton);
    At(sizePlus, 1, 0, kLeftColumn, 180);
    Button& sizeMinus = MakeButton(panel, "SizeMinus", "Smaller", kColumnButton);
    At(sizeMinus, 1, 0, kRightColumn, 180);
    Button& farther = MakeButton(panel, "Farther", "Farther", kColumnButton);
    At(farther, 1, 0, kLeftColumn, 120);
    Button& nearer = MakeButton(panel, "Nearer", "Nearer", kColumnButton);
    At(nearer, 1, 0, kRightColumn, 120);
    Button& texture = MakeButton(panel, "TextureButton", "Texture", kColumnButton);
    At(texture, 1, 0, kLeftColumn, 240);
    Button& colliders = MakeButton(panel, "ColliderToggle", "Disable Colliders", kColumnButton);
    At(colliders, 1, 0, kLeftColumn, 60);
    Button& physics = MakeButton(panel, "PhysicsToggle", "Disable Physics", kColumnButton);
    At(physics, 1, 0, kRightColumn, 60);
    // These captions are too long for a button 130 wide at MakeButton's size of 20, so they go
    // down to 15.
    for (Button* twoWords : {&colliders, &physics}) {
        if (Text* text = twoWords->gameObject().GetComponentInChildren<Text>(true))
            text->SetFontSize(15);
    }

    // Beside the build controls' rows, clear of the left edge's buttons, of
    // the middle of the stick's area and, below, of the HUD's see-through
    // switch; above them the props' lowest row on the shortest screens.
    Button& yaw = DragArea(panel, "RotationPanel", "Turn");
    // Centres 90 apart and areas 80 high leave 10 between them: they cover 295 to 375, 205 to 285
    // and 115 to 195 above the bottom.
    At(yaw, 1, 0, kDragColumn, 335);
    Button& pitch = DragArea(panel, "RotationXPanel", "Tilt");
    At(pitch, 1, 0, kDragColumn, 245);
    Button& roll = DragArea(panel, "RotationZPanel", "Roll");
    At(roll, 1, 0, kDragColumn, 155);
    Text& tip = Label(panel, "Tip", "", Vector2(700, 36), 22);
    // At 36 high the tip covers 110 to 146 below the top. The game message, centred at 168 and 40
    // high, starts at 148, so moving or enlarging either one makes them overlap.
    At(tip, 0.5f, 1.0f, 0, -128);

    controls.selectItemBtn = &select.gameObject();
    controls.deselectItemBtn = &deselect.gameObject();
    controls.removeItemBtn = &remove.gameObject();
    // The other button fields get game objects; this one gets the LongTapButton, the same
    // component the bindings feed with presses.
    controls.throwBtn = &hold;
    controls.rotationPanel = &yaw.gameObject();
    controls.rotationXPanel = &pitch.gameObject();
    controls.rotationZPanel = &roll.gameObject();
    controls.colliderToggleBtn = &colliders.gameObject();
    controls.physicsToggleBtn = &physics.gameObject();
    controls.textureChangeBtn = &texture.gameObject();
    controls.tipText = &tip;
    controls.itemSelectSound = AudioClip("item_select", 0.2f);
    controls.itemDeselectSound = AudioClip("item_deselect", 0.2f);
    controls.itemThrowSound = AudioClip("item_throw", 0.3f);
    // Empty hand: only the pick-up button.
    for (Component* hidden : std::vector<Component*>{&deselect, &remove, &throwButton, &yaw, &pitch,
                                                     &roll, &colliders, &physics, &texture})
        hidden->gameObject().SetActive(false);

    b.select = &select;
    b.deselect = &deselect;
    b.remove = &remove;
    b.throwButton = &throwButton;
    b.throwHold = &hold;
    b.sizePlus = &sizePlus;
    b.sizeMinus = &sizeMinus;
    b.farther = &farther;
    b.nearer = &nearer;
    b.yawArea = &yaw;
    b.pitchArea = &pitch;
    b.rollArea = &roll;
    b.colliderToggle = &colliders;
    b.physicsToggle = &physics;
    b.texture = &texture;
}

// Lays out the call button, the window with its tab strip and item grid, and the two button
// templates. InventaryWidget gets the containers and the templates, while the bindings keep only
// the widget and the two buttons that open and close the window.
void BuildInventory(Transform& root, SandboxHudBindings& b) {
    RectTransform& holder = RectTransform::Create("Inventory", &root);
    Fill(holder);
    InventaryWidget& widget = holder.gameObject().AddComponent<InventaryWidget>();
    b.inventory = &widget;

    // On the left edge below the weapon button, the bodyguard's and the save
    // button.
    Button& call = MakeButton(holder, "InventoryButton", "Inventory", Vector2(160, 60));
    At(call, 0, 1, 95, -490);
    Image& window = WidgetFactory::Panel(holder, "InventoryWindow", Vector2(900, 520));
    window.SetColor(kPanelColor);
    At(window, 0.5f, 0.5f, 0, 0);
    RectTransform& tabs = RectTransform::Create("Tabs", &window.transform());
    tabs.SetSizeDelta(Vector2(860, 90));
    // At works on the component's transform, so placing the layout group places the Tabs
    // rectangle. Seven tabs of 110 with gaps of 6 take 806 of the 860; an eighth would need 922.
    At(tabs.gameObject().AddComponent<HorizontalLayoutGroup>(), 0.5f, 1.0f, 0, -60);
    tabs.GetComponent<HorizontalLayoutGroup>()->spacing = 6;
    RectTransform& items = RectTransform::Create("Items", &window.transform());
    items.SetSizeDelta(Vector2(860, 360));
    GridLayoutGroup& grid = items.gameObject().AddComponent<GridLayoutGroup>();
    // Six cells with their gaps take 6 * 130 + 5 * 8 = 820 of the 860, and three rows take 3 * 110
    // + 2 * 8 = 346 of the 360, so 18 items fit. The cell size equals that of ItemTemplate below;
    // change them together.
    grid.cellSize = Vector2(130, 110);
    grid.spacing = Vector2(8, 8);
    // From the window's middle the grid covers -225 to 135. The tab strip above it starts at 155,
    // so 20 stays free between them.
    At(grid, 0.5f, 0.5f, 0, -45);
    Button& close = MakeButton(window.transform(), "CloseButton", "X", Vector2(50, 50));
    At(close, 1, 1, -30, -30);
    // As large as the window and centred on it, so while shown it covers the tabs, the items and
    // the close button alike.
    Image& lock = WidgetFactory::Panel(window.transform(), "LoadingLock", Vector2(900, 520));
    lock.SetColor(Color(0, 0, 0, 0.45f));
    At(lock, 0.5f, 0.5f, 0, 0);
    lock.gameObject().SetActive(false);

    widget.categoriesTabsContainer = &tabs;
    widget.itemsContainer = &items;
    // The templates hang under the window and not under the containers, so the layout groups do
    // not count them as a tab or an item.
    widget.tabButtonTemplate =
        &ButtonTemplate(window.transform(), "TabTemplate", Vector2(110, 80), false);
    widget.itemButtonTemplate =
        &ButtonTemplate(window.transform(), "ItemTemplate", Vector2(130, 110), true);
    widget.window = &window.gameObject();
    widget.mainCallBtn = &call.gameObject();
    widget.loadingLockPanel = &lock.gameObject();
    b.inventoryCall = &call;
    b.inventoryClose = &close;
}

// Makes the two context buttons and the sign editor, all hidden at first. The editor's controls
// only get their ranges and starting values here; the bindings later forward each change to the
// match window.
void BuildInteraction(Transform& root, SandboxHudBindings& b) {
    Button& interact = MakeButton(root, "UniversalInteractButton", "Use", Vector2(110, 80));
    // Above the sniper button; the sign's button between it and the jump.
    At(interact, 1, 0, kJumpColumn, 398);
    interact.gameObject().SetActive(false);
    Button& open = MakeButton(root, "TextPropButton", "Edit sign", Vector2(130, 60));
    // At 60 high this covers 181 to 241 above the bottom, well under the interact button, which
    // covers 358 to 438.
    At(open, 1, 0, kJumpColumn, 211);
    open.gameObject().SetActive(false);

    Image& panel = WidgetFactory::Panel(root, "TextPropPanel", Vector2(620, 460));
    panel.SetColor(kPanelColor);
    At(panel, 0.5f, 0.5f, 0, 0);
    Transform& p = panel.transform();
    InputField& input =
        WidgetFactory::MakeInputField(p, "TextInput", "Sign text", Vector2(560, 60));
    input.SetCharacterLimit(200);
    At(input, 0.5f, 1, 0, -50);
    Button& apply = MakeButton(p, "ApplyButton", "Apply", Vector2(140, 50));
    At(apply, 0.5f, 1, 200, -115);
    ColorPicker& colour = WidgetFactory::Panel(p, "Colour", Vector2(160, 160))
                              .gameObject()
                              .AddComponent<ColorPicker>();
    At(colour, 0, 0.5f, 110, -10);
    Slider& size = WidgetFactory::MakeSlider(p, "FontSize", Vector2(300, 30));
    // The limits are set before the value, so that 40 is checked against 10 to 120 and not against
    // the slider's former range. The two sliders below and in the lamp panel keep the same order.
    size.SetMinValue(10);
    size.SetMaxValue(120);
    size.SetValueWithoutNotify(40);
    At(size, 0.5f, 0.5f, 90, 60);
    Slider& scale = WidgetFactory::MakeSlider(p, "Scale", Vector2(300, 30));
    scale.SetMinValue(0.25f);
    scale.SetMaxValue(4.0f);
    scale.SetValueWithoutNotify(1.0f);
    At(scale, 0.5f, 0.5f, 90, 10);
    // A choice is passed on as its position in this list, so new fonts belong at the end:
    // inserting one earlier shifts the number of those after it.
    Dropdown& font = WidgetFactory::MakeDropdown(
        p, "Font", {"Default", "Bold Sans", "Serif", "Mono"}, Vector2(200, 44));
    At(font, 0.5f, 0.5f, 0, -50);
    Dropdown& alignment = WidgetFactory::MakeDropdown(
        p, "Alignment",
        {"Upper left", "Upper centre", "Upper right", "Middle left", "Middle centre",
         "Middle right", "Lower left", "Lower centre", "Lower right"},
        Vector2(200, 44));
    // Positions count from 0, row by row, so 4 is "Middle centre". The list's order matters here
    // and for the number sent to the window.
    alignment.SetValueWithoutNotify(4);
    At(alignment, 0.5f, 0.5f, 210, -50);
    Toggle& bold = WidgetFactory::MakeToggle(p, "Bold", Vector2(40, 40));
    bold.SetIsOnWithoutNotify(false);
    At(bold, 0.5f, 0.5f, 0, -120);
    At(Label(p, "BoldLabel", "Bold", Vector2(80, 30), 18), 0.5f, 0.5f, 60, -120);
    Toggle& italic = WidgetFactory::MakeToggle(p, "Italic", Vector2(40, 40));
    italic.SetIsOnWithoutNotify(false);
    At(italic, 0.5f, 0.5f, 150, -120);
    At(Label(p, "ItalicLabel", "Italic", Vector2(80, 30), 18), 0.5f, 0.5f, 210, -120);
    Button& close = MakeButton(p, "CloseButton", "Close", Vector2(140, 50));
    At(close, 0.5f, 0, 0, 40);
    panel.gameObject().SetActive(false);

    // Stored twice on purpose: the window receives the game object, and the bindings listen to the
    // Button on it.
    b.interactButtonObject = &interact.gameObject();
    b.interact = &interact;
    b.textPropButtonObject = &open.gameObject();
    b.textPropOpen = &open;
    b.textPropPanel = &panel.gameObject();
    b.textPropInput = &input;
    b.textPropApply = &apply;
    b.textPropClose = &close;
    b.textPropColor = &colour;
    b.textPropSize = &size;
    b.textPropScale = &scale;
    b.textPropFont = &font;
    b.textPropAlignment = &alignment;
    b.textPropBold = &bold;
    b.textPropItalic = &italic;
}

// The trigger props' buttons, the television's buttons and the lamp's
// settings panel, left of the touch buttons, above the build controls; all
// hidden until a prop registers. Under the tip, in the build controls'
// columns (the bomb's a column further left, in the upper row, over the drag
// areas' column), rows 55 apart so the lowest stays above the pick-up button
// on the shortest (20:9) screens.
void BuildPropButtons(Transform& root, SandboxHudBindings& b) {
    // The parent is 310 wide and centred at -605, so its right edge falls on -450 with that of the
    // right column. Inside, widths of 90, 110 and 90 at -105, 0 and 105 leave gaps of 5.
    RectTransform& tv = RectTransform::Create("TVPanel", &root);
    tv.SetSizeDelta(Vector2(310, 50));
    At(tv, 1, 1, -605, -175);
    Button& prev = MakeButton(tv, "PrevChannel", "<", Vector2(90, 50));
    At(prev, 0.5f, 0.5f, -105, 0);
    Button& power = MakeButton(tv, "Power", "Power", Vector2(110, 50));
    At(power, 0.5f, 0.5f, 0, 0);
    Button& next = MakeButton(tv, "NextChannel", ">", Vector2(90, 50));
    At(next, 0.5f, 0.5f, 105, 0);
    Button& texture = MakeButton(root, "PropTextureButton", "Repaint", Vector2(130, 50));
    // These rows hang from the top edge while the build controls stand on the bottom one, so the
    // space between them depends on the screen's height. The lowest row ends 310 below the top and
    // the pick-up button reaches 325 up, so they meet once the height falls to 635.
    At(texture, 1, 1, kLeftColumn, -230);
    Button& camera = MakeButton(root, "CameraInteractButton", "Camera", Vector2(130, 50));
    At(camera, 1, 1, kRightColumn, -230);
    Button& lamp = MakeButton(root, "LampToggleButton", "Lamp", Vector2(130, 50));
    At(lamp, 1, 1, kLeftColumn, -285);
    Button& lampSettings = MakeButton(root, "LampSettingsButton", "Light", Vector2(130, 50));
    At(lampSettings, 1, 1, kRightColumn, -285);
    Button& bomb = MakeButton(root, "BombButton", "Arm bomb", Vector2(130, 50));
    // -655 - 140 = -795, so the button covers -860 to -730 and keeps 10 from the left column.
    At(bomb, 1, 1, kLeftColumn - 140, -230);

    Image& settings = WidgetFactory::Panel(root, "LampSettingsPanel", Vector2(420, 320));
    settings.SetColor(kPanelColor);
    At(settings, 0.5f, 0.5f, 60, 0);
    Transform& p = settings.transform();
    At(Label(p, "Title", "Light", Vector2(300, 36), 22), 0.5f, 1, 0, -30);
    ColorPicker& colour = WidgetFactory::Panel(p, "Colour", Vector2(150, 150))
                              .gameObject()
                              .AddComponent<ColorPicker>();
    At(colour, 0.5f, 0.5f, -100, 10);
    Slider& intensity = WidgetFactory::MakeSlider(p, "Intensity", Vector2(160, 30));
    intensity.SetMinValue(0);
    intensity.SetMaxValue(8);
    // Starts at 1 on a scale of 0 to 8, set without raising the change event.
    intensity.SetValueWithoutNotify(1);
    At(intensity, 0.5f, 0.5f, 100, 10);
    Button& close = MakeButton(p, "CloseButton", "Close", Vector2(140, 50));
    At(close, 0.5f, 0, 0, 40);

    // Hiding the television's panel takes its three buttons with it, so they are not listed; the
    // same goes for what is inside the lamp's panel.
    for (Component* hidden :
         std::vector<Component*>{&texture, &lamp, &lampSettings, &camera, &bomb, &tv, &settings})
        hidden->gameObject().SetActive(false);

    b.textureButtonObject = &texture.gameObject();
    b.propTexture = &texture;
    b.lampToggleObject = &lamp.gameObject();
    b.lampToggle = &lamp;
    b.lampSettingsObject = &lampSettings.gameObject();
    b.lampSettingsOpen = &lampSettings;
    b.lampSettingsPanel = &settings.gameObject();
    b.lampColor = &colour;
    b.lampIntensity = &intensity;
    b.lampSettingsClose = &close;
    b.cameraButtonObject = &camera.gameObject();
    b.camera = &camera;
    b.bombButtonObject = &bomb.gameObject();
    b.bomb = &bomb;
    b.tvPanel = &tv.gameObject();
    b.tvPower = &power;
    b.tvNext = &next;
    b.tvPrev = &prev;
}

}  // namespace

// The builder behind kTemplate. It accepts a root with a plain transform and gives it a
// RectTransform, because the widgets are placed relative to a rectangle. The bindings are added
// before the four builders run, as those write into them, and each builder must store its pieces
// before the bindings' Awake reads them.
void SandboxHud::Build(GameObject& root) {
    auto* rect = dynamic_cast<RectTransform*>(&root.transform());
    if (rect == nullptr)
        rect = &root.AddComponent<RectTransform>();
    Fill(*rect);
    SandboxHudBindings& bindings = root.AddComponent<SandboxHudBindings>();

    Image& aim = WidgetFactory::Panel(*rect, "AimSprite", Vector2(12, 12));
    aim.SetColor(Color(0.8f, 0.8f, 0.8f, 0.67f));
    // The marker sits in the middle of the screen and must not swallow touches there.
    aim.SetRaycastTarget(false);
    At(aim, 0.5f, 0.5f, 0, 0);
    bindings.aim = &aim;

    Text& message = Label(*rect, "GameMessage", "", Vector2(900, 40), 24);
    At(message, 0.5f, 1.0f, 0, -168);
    // The logger lives on the label's own object and writes to that same label.
    message.gameObject().AddComponent<GameMessageLogger>().logTest = &message;

    BuildControls(*rect, bindings);
    BuildInventory(*rect, bindings);
    BuildInteraction(*rect, bindings);
    BuildPropButtons(*rect, bindings);
}

// The check makes repeated calls harmless: the second one finds the name taken and does nothing.
void SandboxHud::Register() {
    if (!TemplateLibrary::HasRegisteredBuilder(kTemplate))
        TemplateLibrary::RegisterBuilder(kTemplate, &SandboxHud::Build);
}

// Reaches just the library it is given, unlike Register, which uses the shared list of builders.
void SandboxHud::AddTo(TemplateLibrary& templates) {
    templates.AddBuilder(kTemplate, &SandboxHud::Build);
}

// Needs the template to be known already, through Register or AddTo.
void SandboxHud::AddObjects(World& world) {
    // Scaled as the match window and the touch controls are, so the edges
    // line up with theirs on every screen shape.
    Canvas& canvas = WidgetFactory::ScreenCanvas(kCanvas, Vector2(1280, 720), kSortingOrder);
    // A missing template is logged and not fatal; the canvas has been made by then and stays,
    // without the sandbox's widgets.
    if (WidgetFactory::CopyTemplateInto(canvas, kTemplate) == nullptr)
        world.log().Error("The sandbox's screen template is missing");
}

}  // namespace sk
