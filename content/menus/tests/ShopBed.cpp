/*
 * Sets up one signed-in device with the shop's content and gives tests the means to work its
 * menus. The constructor registers the templates and creates the stores and the account; OpenMenu
 * then builds the scene, and OpenShop, Mode and Select lead to an item. The screen accessors need
 * the scene, so they can be used only after OpenMenu. Clicks go through the event system at a
 * widget's centre, so a covered button shows up as a failure.
 */
#include "content/menus/tests/ShopBed.h"

#include "content/catalogue/CatalogueContent.h"
#include "content/characters/CharacterTemplates.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/menus/MenuSceneContent.h"
#include "content/menus/ShopTemplates.h"
#include "content/props/PropTemplates.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/CarTemplates.h"
#include "content/vehicles/HorseTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/screens/ScreenManager.h"
#include "core/session/PlayerDataManager.h"
#include "menus/account/AccountInfoScreen.h"
#include "menus/shop/FreeMoneyScreen.h"
#include "menus/shop/ShopScreen.h"
#include "platform/device/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sk::testing {

// The order matters: templates first, then the stores, then the sign-up, whose id is kept for
// looking into the cloud, and last the profile record.
ShopBed::ShopBed() {
    static std::once_flag once;
    // The templates are registered once for the process, while the rest of the constructor runs
    // for each test.
    std::call_once(once, [] {
        CharacterTemplates::RegisterAll();
        WeaponTemplates::RegisterAll();
        CarTemplates::RegisterAll();
        AircraftTemplates::RegisterAll();
        HorseTemplates::RegisterAll();
        PropTemplates::RegisterAll();
        CreatureTemplates::RegisterAll();
        ShopTemplates::Register();
    });
    // Clicks are aimed at positions from the layout, so the screen needs a known size.
    world().input().SetScreen(1280, 720, 96.0f);
    Storage();
    Shop();
    Loadout();
    Manager<PlayerDataManager>(0, PlayerDataManager::kObjectName);
    playerId = SignUp(0, "alice");
    // The sign-in makes the profile record with its coins, as the game's does.
    auto created = On(0, [&] { return cloud().Store().Save({{"coins", CloudValue(0)}}); });
    Await(created);
}

void ShopBed::TearDown() {
    Step(20);
}

void ShopBed::OpenMenu() {
    On(0, [&] {
        // The catalogue and the local store are created before the menu, inside the same build
        // scope.
        World::BuildScope build(world());
        CatalogueContent::CreateDataModel();
        CatalogueContent::CreateLocalStore();
        MenuSceneContent::Build(
            [](ScreenManager& manager, Canvas& canvas) { ShopTemplates::AddTo(manager, canvas); });
    });
    // Waits for three things together: the catalogue's templates, the end of the loading canvas
    // and the character on show.
    ASSERT_TRUE(StepUntil([&] {
        return On(0, [&] {
            return *DataModel::templatesLoaded && GameObject::Find("LoadingCanvas") == nullptr &&
                   shop().MenuPlayer() != nullptr;
        });
    }));
}

ShopController& ShopBed::shop() {
    ShopController* controller = ShopController::instance.Get(world()).Get();
    EXPECT_NE(controller, nullptr);
    return *controller;
}

// The manager keeps its screens under a base type, hence the cast.
ShopScreen& ShopBed::shopScreen() {
    return *dynamic_cast<ShopScreen*>(ScreenManager::instance.Get(world()).Get()->shopScreen.Get());
}

FreeMoneyScreen& ShopBed::freeMoney() {
    return *dynamic_cast<FreeMoneyScreen*>(
        ScreenManager::instance.Get(world()).Get()->freeMoneyScreen.Get());
}

AccountInfoScreen& ShopBed::account() {
    return *dynamic_cast<AccountInfoScreen*>(
        ScreenManager::instance.Get(world()).Get()->ProfileInformationScreen.Get());
}

void ShopBed::OpenShop() {
    BaseScreen& menu = *ScreenManager::instance.Get(world()).Get()->mainMenuScreen;
    GameObject* button = Child(menu.gameObject(), "ShopButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Click(*button));
    ASSERT_TRUE(shopScreen().isActive);
}

// Presses the mode's tab when there is one. A mode without a tab is set through the handler that
// takes its number, followed by one step. Either way the shop must end up in that mode.
void ShopBed::Mode(ProductMode mode) {
    GameObject* tab = Child(shopScreen().gameObject(), std::string("Tab_") + ProductModeName(mode));
    if (tab != nullptr) {
        ASSERT_TRUE(Click(*tab)) << ProductModeName(mode);
    } else {
        On(0, [&] { shop().OnBtnChangeMode(static_cast<int>(mode)); });
        Step();
    }
    ASSERT_EQ(shop().currentMode, mode);
}

std::vector<std::string> ShopBed::Listed() {
    std::vector<std::string> ids;
    for (const Handle<ShopItem>& item : shop().listedItems)
        ids.push_back(item ? item->id : "<gone>");
    // An item that is gone still takes its place, so that positions here match those in
    // shopItemButtons; Select relies on that.
    return ids;
}

ShopItem* ShopBed::ListedItem(const std::string& id) {
    for (const Handle<ShopItem>& item : shop().listedItems) {
        if (item && item->id == id)
            return item.Get();
    }
    return nullptr;
}

// Finds the id's position in the list and presses the button at the same position. An unknown id
// is a failure.
void ShopBed::Select(const std::string& id) {
    const std::vector<std::string> ids = Listed();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != id)
            continue;
        ASSERT_LT(i, shop().shopItemButtons.size());
        Button* button = shop().shopItemButtons[i].Get();
        ASSERT_NE(button, nullptr);
        // The list may be longer than its view; the button is pressed directly.
        On(0, [&] { button->onClick.Invoke(); });
        Step();
        return;
    }
    ADD_FAILURE() << "no listed item " << id;
}

bool ShopBed::Shown(const GameObject* object) {
    // The destroyed check comes before the object is asked whether it is active.
    return object != nullptr && !object->destroyed() && object->activeInHierarchy();
}

bool ShopBed::Shown(const Component* component) {
    return component != nullptr && Shown(&component->gameObject());
}

std::string ShopBed::Text(const Handle<sk::Text>& text) {
    return text ? text->text() : std::string("<unset>");
}

int ShopBed::Balance() {
    return On(0, [] { return LocalStore::GetBalance(); });
}

void ShopBed::SetBalance(int coins) {
    On(0, [&] { LocalStore::SetBalance(coins); });
    Step();
}

// Searches the whole subtree depth first, inactive objects included, and returns the first match.
// The root's own name is not compared. With a name used twice, the one earlier in the hierarchy
// wins.
GameObject* ShopBed::Child(GameObject& root, const std::string& name) {
    for (int c = 0; c < root.childObjectCount(); ++c) {
        GameObject& child = root.childObject(c);
        if (child.name() == name)
            return &child;
        if (GameObject* found = Child(child, name))
            return found;
    }
    return nullptr;
}

// Returns whether the click reached the widget. A widget that is inactive or has no RectTransform
// gives false and no click is sent.
bool ShopBed::Click(GameObject& widget) {
    bool hit = false;
    On(0, [&] {
        // Brings the layout up to date first; otherwise the corners could be those from before the
        // last change.
        Canvas::ForceUpdateCanvases();
        auto* rect = dynamic_cast<RectTransform*>(&widget.transform());
        if (rect == nullptr || !widget.activeInHierarchy())
            return;
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (300, 100) give (200, 70).
        const auto corners = rect->worldCorners();
        const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EventSystem& events = world().Service<EventSystem>();
        GameObject* top = events.Raycast(centre);
        // The topmost object is often a part of the button, such as its label, so the walk goes up
        // through the parents until it meets the widget.
        for (Transform* t = top != nullptr ? &top->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (&t->gameObject() == &widget)
                hit = true;
        }
        // Names what lies on top when it isn't the widget or a part of it. If the ray meets
        // nothing, only the false result tells.
        if (!hit && top != nullptr)
            ADD_FAILURE() << "the click on " << widget.name() << " reaches " << top->name();
        events.Click(centre);
    });
    Step();
    return hit;
}

}  // namespace sk::testing
