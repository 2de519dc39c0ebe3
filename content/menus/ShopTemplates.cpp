/*
 * Builds the shop, free-coins and account screens in code as widget trees, registers them as named
 * templates, and sets one copy of each screen up in a scene. Register hands the builders to the
 * template library; AddTo instantiates the screens from it, makes the controller object and the 3D
 * set, and connects the shop's widgets to the controller. Builders and AddTo meet through object
 * names, so renaming a widget that AddTo looks up means changing both places. Buttons answered by
 * the screen itself are bound while it is built; those answered by the controller are bound in
 * AddTo, because the controller does not exist earlier.
 */
#include "content/menus/ShopTemplates.h"

#include <string>
#include <utility>

#include "content/catalogue/CatalogueContent.h"
#include "content/menus/MenuStyle.h"
#include "content/models/StandInModels.h"
#include "core/screens/ScreenManager.h"
#include "menus/account/AccountInfoScreen.h"
#include "menus/common/ButtonMessage.h"
#include "menus/shop/CoinAnimationFX.h"
#include "menus/shop/FreeMoneyScreen.h"
#include "menus/shop/GunPropsWidget.h"
#include "menus/shop/NotEnoughMoneyPanel.h"
#include "menus/shop/PlayerTextureWidget.h"
#include "menus/shop/ShopController.h"
#include "menus/shop/ShopItemButton.h"
#include "menus/shop/ShopScreen.h"
#include "menus/shop/ZombiePropsWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/media/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

using namespace menu_style;

namespace {

// The colour of coin amounts, prices and the flying coin, used also for the names in the display
// row.
inline constexpr Color kGold{0.98f, 0.78f, 0.20f, 1.0f};

// One category button. The mode gives the button its object name and is the number sent with its
// click; the label is only what the player reads.
struct Tab {
    ProductMode mode;
    const char* label;
};
// The category tabs, top to bottom; the weapon skins open from their own button.
const Tab kTabs[] = {
    {ProductMode::WeaponsCat1, "Guns"},    {ProductMode::WeaponsCat2, "Heavy"},
    {ProductMode::Players, "Characters"},  {ProductMode::Hats, "Hats"},
    {ProductMode::Eyes, "Eyes"},           {ProductMode::Smiles, "Smiles"},
    {ProductMode::Shoes, "Shoes"},         {ProductMode::Suits, "Suits"},
    {ProductMode::Packs, "Packs"},         {ProductMode::Tails, "Tails"},
    {ProductMode::Earrings, "Earrings"},   {ProductMode::Vehicles, "Vehicles"},
    {ProductMode::OtherVehicles, "Other"}, {ProductMode::Pets, "Pets"},
    {ProductMode::Horses, "Horses"},       {ProductMode::Bodyguards, "Bodyguards"},
    {ProductMode::WeaponCases, "Cases"},
};

// Both the builder and AddTo derive a tab's object name here, so the name given and the name
// searched for stay the same when a mode is renamed.
std::string TabName(ProductMode mode) {
    return std::string("Tab_") + ProductModeName(mode);
}

// Searches depth first below `root`, looking through a child's whole subtree before its next
// sibling; `root` itself is not tested. The first match wins, so only names that are unique under
// `root` are reliable: the shop has a "Damage" in both property panels, and a search from its root
// would reach just one of them.
GameObject* Child(GameObject& root, const std::string& name) {
    for (int c = 0; c < root.childObjectCount(); ++c) {
        GameObject& child = root.childObject(c);
        if (child.name() == name)
            return &child;
        if (GameObject* found = Child(child, name))
            return found;
    }
    return nullptr;
}

// Gives null when no object has the name, so AddTo can store the result straight in a slot or test
// it in an `if`.
template <class T>
T* ChildComponent(GameObject& root, const std::string& name) {
    GameObject* found = Child(root, name);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// Returns the template object itself, not an instance, for the fields that make copies of it. Null
// when no world is current.
GameObject* TemplateNamed(const char* name) {
    World* world = World::Current();
    return world != nullptr ? world->templates().Find(name) : nullptr;
}

// Parents the object before setting its position and angles, so the numbers passed in are measured
// in the parent's space.
Transform& Point(Transform& parent, const char* name, Vector3 at, Vector3 euler = {}) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalEulerAngles(euler);
    return object.transform();
}

// The width of 260 leaves a margin of 20 on each side of the 300-wide property panels when
// centred, and the left alignment makes the lines start at one edge.
Text& LeftLabel(Transform& parent, std::string name, std::string text, float y, int size = 20) {
    Text& label = Label(parent, std::move(name), std::move(text), Vector2(260, 30), 0, y, size);
    label.SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

// A row of display models named by item id: here, a line with the item's name.
Transform& DisplayRow(Transform& parent, const char* name, float y,
                      const std::vector<std::string>& ids) {
    GameObject& row = GameObject::Create(name);
    row.transform().SetParent(&parent, false);
    auto& rect = row.AddComponent<RectTransform>();
    rect.SetSizeDelta(Vector2(260, 30));
    At(rect, 0, y);
    // All the names lie on the same spot, so each starts hidden and the props widget decides which
    // to show for the selected weapon.
    for (const std::string& id : ids) {
        Text& model = Label(rect, id, id, Vector2(260, 30), 0, 0, 18);
        model.SetColor(kGold);
        model.gameObject().SetActive(false);
    }
    return rect;
}

// Fills the widget's slots directly, since the widget and its labels are made together and need no
// search by name. The five value lines run down in steps of 30 from y 64 to -56. The upgrade
// button shares the last line with the price: 120 wide and centred at 70, it begins at x 10, which
// leaves the left-aligned price 140 units.
void BuildGunProps(Transform& parent) {
    Image& panel = Panel(parent, "GunProps", Vector2(300, 250), 470, 130);
    GunPropsWidget& widget = panel.gameObject().AddComponent<GunPropsWidget>();
    Transform& t = panel.transform();
    widget.gunTitle = &Label(t, "GunTitle", "Weapon", Vector2(260, 34), 0, 100, 24);
    widget.currentLevel = &LeftLabel(t, "Level", "", 64);
    widget.damage = &LeftLabel(t, "Damage", "", 34);
    widget.firerate = &LeftLabel(t, "FireRate", "", 4);
    widget.accurancy = &LeftLabel(t, "Accuracy", "", -26);
    widget.upgPrice = &LeftLabel(t, "UpgradePrice", "", -56);
    Button& upgrade = MakeButton(t, "UpgradeButton", "Upgrade", Vector2(120, 34), 70, -56);
    widget.upgButton = &upgrade;
    // MakeButton returns only the button, so its label has to be fetched from the children for the
    // widget to change the text later.
    widget.buttonText = upgrade.GetComponentInChildren<Text>(true);
    Toggle& hide = WidgetFactory::MakeToggle(t, "HideFromLootToggle", Vector2(30, 30));
    At(hide, -115, -96);
    // The target graphic is known only as a Graphic, so the box is tinted only if it really is an
    // Image.
    if (auto* box = dynamic_cast<Image*>(hide.targetGraphic()))
        box->SetColor(kField);
    if (Graphic* check = hide.graphic())
        check->SetColor(kAccent);
    // Sets the starting state without telling listeners, because building the panel is not a
    // choice by the player and must not be stored as one.
    hide.SetIsOnWithoutNotify(false);
    // The caption is a child of the 30-wide box. At 220 wide and centred at 130 it starts at x 20,
    // 5 units to the right of the box's edge at 15.
    Label(hide.transform(), "Caption", "Hide in matches", Vector2(220, 30), 130, 0, 18)
        .SetAlignment(TextAnchor::MiddleLeft);
    widget.hideFromLootToggle = &hide;
    // Weapons come first and skins after them, and the row keeps that order. The ids are copied
    // out because the loaded catalogue ends with the `if`. If it fails to load, the row is made
    // empty and the rest of the panel is unaffected.
    std::vector<std::string> ids;
    if (const CatalogueContent::Result catalogue = CatalogueContent::LoadBuiltin();
        catalogue.ok()) {
        for (const auto& weapon : catalogue.data->weapons)
            ids.push_back(weapon.item.id);
        for (const auto& skin : catalogue.data->weaponSkins)
            ids.push_back(skin.item.id);
    }
    widget.PreviewGunsContainer = &DisplayRow(t, "PreviewGuns", -125, ids);
    panel.gameObject().SetActive(false);  // shown by the shop
}

// Takes the same place on the screen as the weapon panel, at 470, 130, so both start hidden and
// only one should be shown at a time.
void BuildCreatureProps(Transform& parent) {
    Image& panel = Panel(parent, "CreatureProps", Vector2(300, 200), 470, 130);
    ZombiePropsWidget& widget = panel.gameObject().AddComponent<ZombiePropsWidget>();
    Transform& t = panel.transform();
    widget.zombieTitle = &Label(t, "CreatureTitle", "", Vector2(260, 34), 0, 70, 24);
    widget.hpText = &LeftLabel(t, "Health", "", 30);
    widget.damageText = &LeftLabel(t, "Damage", "", 0);
    widget.attackRangeText = &LeftLabel(t, "AttackRange", "", -30);
    panel.gameObject().SetActive(false);
}

}  // namespace

// ------------------------------------------------------------------ shop

void ShopTemplates::BuildShopScreen(GameObject& root) {
    RectTransform& rect = Stretch(root);
    // The component is not kept in a variable as on the other two screens: the shop's labels and
    // buttons go into the controller's slots, which AddTo fills once the controller exists.
    root.AddComponent<ShopScreen>();
    // No backdrop in the middle: the menu character stands there.
    Text& title = Label(rect, "Title", "Shop", Vector2(400, 60), 0, 320, 36);
    title.SetColor(kAccent);

    Image& tabs = Panel(rect, "Tabs", Vector2(200, 600), -540, 0);
    // Seventeen tabs, 34 apart, run from 280 down to 280 - 16 * 34 = -264. With half a button's
    // height the last ends at -279, inside the panel's edge at -300. One more tab would end at
    // -313, so adding one means a smaller step or a taller panel.
    float y = 280;
    for (const Tab& tab : kTabs) {
        // No target or method is given, because AddTo binds the click to the controller. The first
        // tab gets the accent colour until ShopTabs takes over the tinting.
        MakeButton(tabs.transform(), TabName(tab.mode), tab.label, Vector2(180, 30), 0, y, nullptr,
                   {}, std::nullopt, tab.mode == ProductMode::WeaponsCat1 ? kAccent : kButton);
        y -= 34;
    }

    // Left empty here; AddTo passes its content object to the controller. The width of 250 has
    // room for the item buttons, which are 230 wide.
    ScrollRect& list = WidgetFactory::MakeScrollView(rect, "ItemList", Vector2(250, 560));
    if (Image* image = list.gameObject().GetComponent<Image>())
        image->SetColor(kPanel);
    At(list, -305, 0);

    Image& balance = Panel(rect, "BalancePanel", Vector2(220, 50), 500, 320);
    Label(balance.transform(), "CoinsCaption", "Coins", Vector2(90, 40), -55, 0, 20);
    Text& balanceLabel = Label(balance.transform(), "Balance", "0", Vector2(110, 40), 50, 0, 24);
    balanceLabel.SetColor(kGold);

    Image& buy = Panel(rect, "BuyPanel", Vector2(300, 150), 470, -170);
    Text& price = Label(buy.transform(), "Price", "", Vector2(260, 40), 0, 40, 26);
    price.SetColor(kGold);
    // Buy and Apply cover the same rectangle, so both start hidden and the controller has to show
    // one without the other. AddTo finds them by name and binds their clicks.
    MakeButton(buy.transform(), "BuyButton", "Buy", Vector2(240, 56), 0, -30, nullptr, {},
               std::nullopt, kAccent)
        .gameObject()
        .SetActive(false);
    MakeButton(buy.transform(), "ApplyButton", "Apply", Vector2(240, 56), 0, -30)
        .gameObject()
        .SetActive(false);
    MakeButton(rect, "WeaponSkinsButton", "Skins", Vector2(140, 40), 470, -272);

    BuildGunProps(rect);
    BuildCreatureProps(rect);

    // These three buttons are answered on `root`, where the ShopScreen sits. The method is named
    // by a string, so the compiler will not notice when a handler is renamed.
    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
    MakeButton(rect, "FreeCoinsButton", "Free coins", Vector2(180, 50), 100, -325, &root,
               "OnFreeCoinsBtn", std::nullopt, kAccent);
    MakeButton(rect, "PromoButton", "Promo codes", Vector2(180, 50), 300, -325, &root,
               "OnPromocodesBtn");

    Image& poor = Panel(rect, "NotEnoughMoneyPanel", Vector2(520, 240), 0, 0);
    NotEnoughMoneyPanel& panel = poor.gameObject().AddComponent<NotEnoughMoneyPanel>();
    (void)panel;
    Label(poor.transform(), "Text", "Not enough coins", Vector2(460, 60), 0, 50, 30);
    // Targets the panel's own object and not the screen's root, because the component that answers
    // OnOkClick was added to the panel.
    MakeButton(poor.transform(), "OkButton", "OK", Vector2(160, 56), 0, -60, &poor.gameObject(),
               "OnOkClick");
    poor.gameObject().SetActive(false);
}

// Makes one entry of the item list. The background belongs to the button on the root, while the
// picture, index and lock take no raycasts, so a press anywhere on the 230 by 52 face lands on the
// button.
void ShopTemplates::BuildItemButton(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta(Vector2(230, 52));
    Image& background = root.AddComponent<Image>();
    background.SetColor(Color(0.22f, 0.26f, 0.35f, 1.0f));
    root.AddComponent<Button>().SetTargetGraphic(&background);
    ShopItemButton& item = root.AddComponent<ShopItemButton>();
    // The item's picture in its own colours.
    Image& icon = Panel(rect, "Icon", Vector2(40, 40), -85, 0, Color(1, 1, 1, 1));
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    item.icon = &icon;
    Text& index = Label(rect, "Index", "", Vector2(120, 40), 10, 0, 20);
    index.SetRaycastTarget(false);
    item.indexLabel = &index;
    Image& lock = Panel(rect, "Lock", Vector2(60, 40), 80, 0, Color(0.55f, 0.1f, 0.1f, 0.95f));
    lock.SetRaycastTarget(false);
    item.lockImg = &lock;
    // A child of the lock, so the required level appears and disappears together with it.
    Text& level = Label(lock.transform(), "OpeningLevel", "", Vector2(60, 40), 0, 0, 18);
    level.SetRaycastTarget(false);
    item.openeingLevelText = &level;
}

// ------------------------------------------------------------------ free coins

void ShopTemplates::BuildFreeMoneyScreen(GameObject& root) {
    RectTransform& rect = Stretch(root);
    FreeMoneyScreen& screen = root.AddComponent<FreeMoneyScreen>();
    Backdrop(rect, "Background", kScreen);
    Label(rect, "Title", "Free coins", Vector2(600, 60), 0, 320, 36);
    Image& balance = Panel(rect, "BalancePanel", Vector2(220, 50), 500, 320);
    Label(balance.transform(), "CoinsCaption", "Coins", Vector2(90, 40), -55, 0, 20);
    Text& balanceLabel = Label(balance.transform(), "Balance", "0", Vector2(110, 40), 50, 0, 24);
    balanceLabel.SetColor(kGold);
    screen.balanceLabel = &balanceLabel;

    // The main, reward and failure windows are all centred on the same point. Only this one starts
    // active, and whoever shows another has to hide it.
    Image& main = Panel(rect, "MainWindow", Vector2(560, 300), 0, 0);
    Label(main.transform(), "Offer", "Get coins for free", Vector2(500, 50), 0, 80, 28);
    Text& reward = Label(main.transform(), "Reward", "", Vector2(200, 50), 0, 20, 30);
    reward.SetColor(kGold);
    screen.rewardLabel = &reward;
    MakeButton(main.transform(), "GetCoinsButton", "Get coins", Vector2(260, 64), 0, -70, &root,
               "OnWatchVideoBtnClick", std::nullopt, kAccent);
    screen.mainWindow = &main.gameObject();

    Image& rewardWindow = Panel(rect, "RewardWindow", Vector2(560, 300), 0, 0);
    Label(rewardWindow.transform(), "Headline", "You got", Vector2(500, 50), 0, 80, 28);
    Text& success =
        Label(rewardWindow.transform(), "RewardSuccess", "", Vector2(200, 60), 0, 20, 40);
    success.SetColor(kGold);
    screen.rewardLabelSuccess = &success;
    // Sits inside the reward window, so the countdown can never be seen without it, while the
    // screen can still hide the countdown alone.
    Image& timer = Panel(rewardWindow.transform(), "TimerPanel", Vector2(400, 44), 0, -90,
                         Color(0.1f, 0.12f, 0.17f, 0.9f));
    screen.timerText = &Label(timer.transform(), "TimerText", "", Vector2(380, 40), 0, 0, 20);
    screen.timerPanel = &timer.gameObject();
    rewardWindow.gameObject().SetActive(false);
    screen.RewardWindow = &rewardWindow.gameObject();

    Image& failed = Panel(rect, "FailedLoadWindow", Vector2(560, 200), 0, 0);
    Label(failed.transform(), "Text", "Try again later", Vector2(500, 50), 0, 0, 26);
    failed.gameObject().SetActive(false);
    screen.FailedLoadWindow = &failed.gameObject();

    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
}

// The picture of a single coin, with no behaviour of its own. It takes no raycasts, so coins
// flying across the screen do not swallow presses meant for the buttons below.
void ShopTemplates::BuildCoin(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta(Vector2(34, 34));
    Image& image = root.AddComponent<Image>();
    image.SetColor(kGold);
    image.SetRaycastTarget(false);
}

// ------------------------------------------------------------------ account

void ShopTemplates::BuildAccountScreen(GameObject& root) {
    RectTransform& rect = Stretch(root);
    AccountInfoScreen& screen = root.AddComponent<AccountInfoScreen>();
    Backdrop(rect, "Background", kScreen);
    Label(rect, "Title", "Account", Vector2(600, 60), 0, 320, 36);
    Image& card = Panel(rect, "ProfileCard", Vector2(640, 470), 0, 10);
    Transform& t = card.transform();
    Text& nickname = Label(t, "Nickname", "", Vector2(580, 60), 0, 185, 36);
    nickname.SetColor(kAccent);
    screen.nicknameText = &nickname;
    // Ties each line's object name to the screen field that will hold its label, so a new figure
    // needs one more row here and a Handle<Text> field in the screen. The nickname is kept apart
    // because it is larger, coloured and not left-aligned.
    const std::pair<const char*, Handle<Text> AccountInfoScreen::*> lines[] = {
        {"Login", &AccountInfoScreen::loginText},
        {"Level", &AccountInfoScreen::levelText},
        {"Hours", &AccountInfoScreen::hoursText},
        {"Kills", &AccountInfoScreen::killsText},
        {"Deaths", &AccountInfoScreen::deathsText},
        {"Assists", &AccountInfoScreen::assistsText},
        {"BestChickJump", &AccountInfoScreen::bestChickJumpText},
    };
    // Seven lines, 50 apart, run from 115 to -185. The last label ends at -207, inside the card's
    // lower edge at -235.
    float y = 115;
    for (const auto& [name, field] : lines) {
        Text& text = Label(t, name, "", Vector2(540, 44), 0, y, 24);
        text.SetAlignment(TextAnchor::MiddleLeft);
        screen.*field = &text;
        y -= 50;
    }
    MakeButton(rect, "BackButton", "Back", Vector2(180, 60), -520, -325, &root,
               "OnBackButtonClick");
}

// Names that already have a builder are skipped. That makes repeated calls harmless, which matters
// since AddTo calls this each time, and it lets a builder registered earlier under the same name
// stay in force.
void ShopTemplates::Register() {
    const std::pair<const char*, TemplateLibrary::Builder> builders[] = {
        {kShopScreen, &BuildShopScreen},           {kItemButton, &BuildItemButton},
        {kFreeMoneyScreen, &BuildFreeMoneyScreen}, {kCoin, &BuildCoin},
        {kAccountScreen, &BuildAccountScreen},
    };
    for (const auto& [name, builder] : builders) {
        if (!TemplateLibrary::HasRegisteredBuilder(name))
            TemplateLibrary::RegisterBuilder(name, builder);
    }
}

// ------------------------------------------------------------------ the scene

namespace {

// Instantiates a screen under the canvas and hides it until it is opened. When the template yields
// no object the result is null, and the caller's slot is left empty.
BaseScreen* PlaceScreen(const char* name, Canvas& canvas) {
    GameObject* object = Object::InstantiateTemplate(name);
    if (object == nullptr)
        return nullptr;
    object->transform().SetParent(&canvas.transform(), false);
    object->SetActive(false);
    return object->GetComponent<BaseScreen>();
}

// The 3D set: the menu character's pivot facing the camera, the stands, the
// camera poses and a light.
void BuildStage(ShopController& shop, ShopScreen* screen) {
    // The set uses three places along x: the menu character at 0, vehicles and pets at 10,
    // bodyguards at -8. The mode camera poses repeat the x of their place, so moving one means
    // moving its pivot, its pose and its floor box together.
    GameObject& stage = GameObject::Create("ShopStage");
    Transform& t = stage.transform();
    shop.menuPlayerPivot = &Point(t, "MenuPlayerPivot", Vector3(0, 0, 0), Vector3(0, 180, 0));
    // The stands are beside the menu character, each seen from its own pose.
    shop.shopCarPivot = &Point(t, "ShopCarPivot", Vector3(10, 0, 0), Vector3(0, 150, 0));
    // Shares the vehicles' place and differs only in its angle, so a pet and a vehicle cannot
    // stand there at the same time.
    shop.shopPetPivot = &Point(t, "ShopPetPivot", Vector3(10, 0, 0), Vector3(0, 160, 0));
    shop.shopBogyguardPivot =
        &Point(t, "ShopBodyguardPivot", Vector3(-8, 0, 0), Vector3(0, 180, 0));
    shop.mainCamPosForGeneralMode =
        &Point(t, "CameraGeneral", Vector3(0, 1.0f, -3.4f), Vector3(6, 0, 0));
    shop.mainCamPosForVehicleMode =
        &Point(t, "CameraVehicle", Vector3(10, 2.2f, -7.5f), Vector3(12, 0, 0));
    shop.mainCamPosForGuardMode =
        &Point(t, "CameraGuard", Vector3(-8, 1.2f, -4.2f), Vector3(6, 0, 0));
    // The same pose as the general mode's, so opening the shop and returning to a general category
    // give one view. Skipped when the shop screen could not be made.
    if (screen != nullptr)
        screen->CameraPosForThisScreen =
            &Point(t, "CameraShop", Vector3(0, 1.0f, -3.4f), Vector3(6, 0, 0));
    GameObject& cars = Point(t, "CarsCamera", Vector3(0, 2.2f, -7.5f)).gameObject();
    cars.SetActive(false);
    shop.carsCamera = &cars;
    const std::pair<const char*, Vector3> stands[] = {
        {"Stand", Vector3(0, -0.05f, 0)},
        {"VehicleStand", Vector3(10, -0.05f, 0)},
        {"BodyguardStand", Vector3(-8, -0.05f, 0)},
    };
    for (const auto& [name, at] : stands) {
        GameObject& floor = Point(t, name, at).gameObject();
        // The first letter of the name picks the width: only VehicleStand begins with V and gets
        // 7, the others 2.4. A box 0.1 thick centred at y -0.05 has its top at 0, the height of
        // the pivots.
        StandInModels::AddBox(floor, Vector3(name[0] == 'V' ? 7.0f : 2.4f, 0.1f, 2.4f),
                              StandInModels::ColorMaterial(Color(0.28f, 0.31f, 0.40f)));
    }
    // For a directional light only the angles matter; the position has no effect on the lighting.
    Light& light = Point(t, "ShopLight", Vector3(0, 4, -2), Vector3(40, -20, 0))
                       .gameObject()
                       .AddComponent<Light>();
    light.SetType(LightType::Directional);
    light.SetIntensity(1.1f);
}

}  // namespace

void ShopTemplates::AddTo(ScreenManager& manager, Canvas& canvas) {
    // Has to come first, because PlaceScreen and TemplateNamed below look the templates up by
    // name.
    Register();
    // The cast passes null through, so a missing shop screen leaves the slot empty and the wiring
    // further down is skipped.
    auto* screen = dynamic_cast<ShopScreen*>(PlaceScreen(kShopScreen, canvas));
    manager.shopScreen = screen;
    manager.ProfileInformationScreen = PlaceScreen(kAccountScreen, canvas);
    manager.freeMoneyScreen = PlaceScreen(kFreeMoneyScreen, canvas);

    GameObject& object = GameObject::Create(ShopController::kObjectName);
    ShopController& shop = object.AddComponent<ShopController>();
    object.AddComponent<PlayerTextureWidget>();
    shop.playerTextureWidget = object.GetComponent<PlayerTextureWidget>();
    // The controller receives the template itself, from which the entries of the list can be made,
    // and not a finished button.
    shop.shopItemButtonTemplate = TemplateNamed(kItemButton);
    BuildStage(shop, screen);
    // Connects the widgets to the controller by name. The controller and the stage exist even
    // without the screen; only these slots are then left unfilled. Each lookup is checked before a
    // click is bound to it.
    if (screen != nullptr) {
        GameObject& root = screen->gameObject();
        for (const Tab& tab : kTabs) {
            // The mode travels with the click as an int, so one handler on the controller serves
            // all the tabs.
            if (Button* button = ChildComponent<Button>(root, TabName(tab.mode)))
                ButtonMessage::Bind(*button, object, "OnBtnChangeMode", static_cast<int>(tab.mode));
        }
        if (GameObject* panel = Child(root, "Tabs")) {
            // Uses the same two colours the builder gave the tabs. The list must be filled before
            // Show is called, as Show can only tint the tabs it has been given.
            ShopTabs& highlight = panel->AddComponent<ShopTabs>();
            highlight.plain = kButton;
            highlight.current = kAccent;
            for (const Tab& tab : kTabs)
                if (Button* button = ChildComponent<Button>(root, TabName(tab.mode)))
                    highlight.tabs.push_back({tab.mode, button->targetGraphic()});
            // Matches the tint to the controller's own starting mode, which replaces the fixed
            // choice made while building.
            highlight.Show(shop.currentMode);
            shop.tabs = &highlight;
        }
        if (auto* list = ChildComponent<ScrollRect>(root, "ItemList"))
            shop.scrollViewContent = list->content();
        shop.BuyButton = ChildComponent<Button>(root, "BuyButton");
        shop.ApplyButton = ChildComponent<Button>(root, "ApplyButton");
        // The method names here are plain strings and must match the controller's letter for
        // letter.
        if (Button* buy = shop.BuyButton.Get())
            ButtonMessage::Bind(*buy, object, "OmBuyBtnClick");
        if (Button* apply = shop.ApplyButton.Get()) {
            ButtonMessage::Bind(*apply, object, "OmApplyBtnClick");
            shop.ApplyBtnLabel = apply->GetComponentInChildren<Text>(true);
        }
        shop.weaponSkinsButton = ChildComponent<Button>(root, "WeaponSkinsButton");
        if (Button* skins = shop.weaponSkinsButton.Get())
            ButtonMessage::Bind(*skins, object, "OpenWeaponSkins");
        // Names are compared whole, so the search passes over BalancePanel and finds the label
        // inside it.
        shop.BalanceLabel = ChildComponent<Text>(root, "Balance");
        shop.PriceLabel = ChildComponent<Text>(root, "Price");
        // This slot takes the whole object, where its neighbours take a component.
        shop.NotEnoughMoneyPanel = Child(root, "NotEnoughMoneyPanel");
        shop.gunPropsWidget = ChildComponent<GunPropsWidget>(root, "GunProps");
        shop.zombiePropsWidget = ChildComponent<ZombiePropsWidget>(root, "CreatureProps");
    }

    // The coin burst over every screen.
    GameObject& burst = GameObject::Create("CoinAnimationFX");
    // Parented after the three screens, so it comes later among the canvas's children and its
    // coins are drawn over them.
    burst.transform().SetParent(&canvas.transform(), false);
    burst.AddComponent<RectTransform>();
    CoinAnimationFX& fx = burst.AddComponent<CoinAnimationFX>();
    fx._coinTemplate = TemplateNamed(kCoin);
    fx._canvasParent = &canvas.transform();
}

}  // namespace sk
