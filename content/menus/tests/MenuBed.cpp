/*
 * Sets up the devices a menu test runs on and turns its clicks and typing into input on the
 * widgets. PrepareDevice registers the scenes and creates the managers, the constructor adds what
 * differs per device, and OpenMenu has to succeed before the screen accessors are used. Click and
 * Type step a frame and the waits step until their state is reached, so a test can check results
 * as soon as they return.
 */
#include "content/menus/tests/MenuBed.h"

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueContent.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/menus/MenuSceneContent.h"
#include "core/session/GameSession.h"
#include "core/session/StorageController.h"
#include "platform/device/InputState.h"
#include "platform/device/Preferences.h"
#include "platform/engine/SceneSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sk::testing {

namespace {

void PrepareDevice(World& world) {
    world.input().SetScreen(1280, 720, 96.0f);
    MapSceneBuilder::AddTo(world.scenes());
    // The builder is stored, not run: it builds a new menu on each load, which is why references
    // to screens do not outlive another OpenMenu.
    world.scenes().AddBuilder("MainMenu", [](World&) {
        CatalogueContent::CreateDataModel();
        CatalogueContent::CreateLocalStore();
        MenuSceneContent::Build();
    });
    GameObject& session = world.CreateGameObject("GameSession");
    GameSession& s = session.AddComponent<GameSession>();
    s.isLoggedIn = true;
    world.CreateGameObject(StorageController::kObjectName).AddComponent<StorageController>();
    world.CreateGameObject("MultiplayerController").AddComponent<MultiplayerController>();
}

}  // namespace

MenuBed::MenuBed(std::size_t devices) : RoomTestBed(devices, {}, 1.0f / 30.0f, PrepareDevice) {
    for (std::size_t i = 0; i < devices; ++i) {
        // The token source is set for the device being run, hence On. PrepareDevice gets no index,
        // so the values that differ are left to this loop: device 1 gets tok:u1, n1 and Player1.
        On(i, [i] {
            *MultiplayerController::sessionTokenSource = [i] {
                return "tok:u" + std::to_string(i);
            };
        });
        world(i).preferences().SetString("login", "n" + std::to_string(i));
        world(i).preferences().SetString("PlayerName", "Player" + std::to_string(i));
    }
    Step();  // the long-lived managers start
}

bool MenuBed::OpenMenu(std::size_t i) {
    On(i, [&] { world(i).scenes().LoadScene("MainMenu"); });
    // Up once its first frame ran and the loading window went with the catalogue's build.
    return StepUntil([&] {
        bool loading = true;
        On(i, [&] { loading = GameObject::Find("LoadingCanvas") != nullptr; });
        // loadPending matters when the menu is opened from the menu, as scene name and active
        // screen already fit the old one. The instance test must stay ahead of mainMenu, which
        // would otherwise record a failure and use a null manager.
        return scene(i) == "MainMenu" && !world(i).scenes().loadPending() &&
               ScreenManager::instance.Get(world(i)).Get() != nullptr && mainMenu(i).isActive &&
               !loading;
    });
}

ScreenManager& MenuBed::screens(std::size_t i) {
    ScreenManager* manager = ScreenManager::instance.Get(world(i)).Get();
    EXPECT_NE(manager, nullptr);
    return *manager;
}

MainMenuScreen& MenuBed::mainMenu(std::size_t i) {
    return *dynamic_cast<MainMenuScreen*>(screens(i).mainMenuScreen.Get());
}

GameConnectionScreen& MenuBed::roomList(std::size_t i) {
    return *dynamic_cast<GameConnectionScreen*>(screens(i).gameConnectionScreen.Get());
}

GameTypeSelectScreen& MenuBed::createRoom(std::size_t i) {
    return *dynamic_cast<GameTypeSelectScreen*>(screens(i).gameTypeSelectScreen.Get());
}

MultiplayerController& MenuBed::controller(std::size_t i) {
    return *MultiplayerController::instance.Get(world(i)).Get();
}

// Searches depth first: a child's whole subtree comes before its next sibling, so with duplicate
// names a deep match in an early branch wins over a shallow one later. The root's own name is not
// tested.
GameObject* MenuBed::Child(GameObject& root, const std::string& name) {
    for (int c = 0; c < root.childObjectCount(); ++c) {
        GameObject& child = root.childObject(c);
        if (child.name() == name)
            return &child;
        if (GameObject* found = Child(child, name))
            return found;
    }
    return nullptr;
}

GameObject& MenuBed::Widget(std::size_t, BaseScreen& screen, const std::string& name) {
    GameObject* found = Child(screen.gameObject(), name);
    if (found == nullptr) {
        ADD_FAILURE() << "no widget " << name << " under " << screen.gameObject().name();
        // The caller needs a valid reference, so the screen's own object is returned; the recorded
        // failure still fails the test.
        return screen.gameObject();
    }
    return *found;
}

bool MenuBed::Click(std::size_t i, GameObject& widget) {
    bool hit = false;
    On(i, [&] {
        Canvas::ForceUpdateCanvases();
        auto* rect = dynamic_cast<RectTransform*>(&widget.transform());
        if (rect == nullptr || !widget.activeInHierarchy())
            return;
        const auto corners = rect->worldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 50) and
        // (300, 110) give (200, 80). The canvas update above keeps them from being those of an
        // outdated layout.
        const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EventSystem& events = world(i).Service<EventSystem>();
        GameObject* top = events.Raycast(centre);
        // The topmost object may be a label or image inside the widget, so the walk goes up
        // through the parents and counts a hit on a descendant as a hit on the widget.
        for (Transform* t = top != nullptr ? &top->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            if (&t->gameObject() == &widget)
                hit = true;
        }
        if (!hit && top != nullptr)
            ADD_FAILURE() << "the click on " << widget.name() << " reaches " << top->name()
                          << " under " << top->transform().root().gameObject().name();
        // Sent even on a miss, so whatever lies on top gets the press as it would from a player.
        // hit is settled before this, because the click may hide the widget or change the scene.
        events.Click(centre);
    });
    Step();
    return hit;
}

bool MenuBed::Type(std::size_t i, InputField& field, const std::string& text) {
    if (!Click(i, field))
        return false;
    On(i, [&] {
        // Clearing first makes the text replace the old one, so an empty text leaves the field
        // empty when the edit ends.
        field.SetText("");
        field.TypeText(text);
        field.DeactivateInputField();
    });
    Step();
    return true;
}

bool MenuBed::WaitInRoom(std::size_t i) {
    return StepUntil([&] {
        // The client can be in the room before the map scene is up, so the wait also needs the
        // load finished and a scene other than the menu.
        return client(i).InRoom() && !world(i).scenes().loadPending() && scene(i) != "MainMenu" &&
               !scene(i).empty();
    });
}

bool MenuBed::ConnectRaw(std::size_t i) {
    On(i, [&] { controller(i).Connect(); });
    return WaitInLobby(i);
}

bool MenuBed::WaitInLobby(std::size_t i) {
    return StepUntil([&] { return client(i).InLobby(); });
}

}  // namespace sk::testing
