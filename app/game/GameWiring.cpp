#include "app/game/GameWiring.h"

#include <mutex>

#include "app/game/GameOptions.h"
#include "app/game/SignInMonitors.h"
#include "app/roomserver/CloudUserVerifier.h"
#include "content/bots/BotTemplates.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/characters/CharacterTemplates.h"
#include "content/controls/PlayerViewScene.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/hud/overlay/HudOverlay.h"
#include "content/hud/social/SocialHud.h"
#include "content/hud/teams/TeamsHud.h"
#include "content/hud/window/HudTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "content/maps/SandboxMapProps.h"
#include "content/menus/MenuSceneContent.h"
#include "content/menus/ShopTemplates.h"
#include "content/models/SceneLook.h"
#include "content/modes/ModeContent.h"
#include "content/pickups/PickupContent.h"
#include "content/promo/PromoCodeScreenTemplate.h"
#include "content/props/PropTemplates.h"
#include "content/sandbox/SandboxHud.h"
#include "content/savedmaps/SavedMapsTemplates.h"
#include "content/vehicles/AircraftTemplates.h"
#include "content/vehicles/CarTemplates.h"
#include "content/vehicles/HorseTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/localization/LocalizationManager.h"
#include "core/moderation/BanManager.h"
#include "core/moderation/NewVersionChecker.h"
#include "core/moderation/SecurityManager.h"
#include "core/moderation/ServerMaintenance.h"
#include "core/screens/ScreenManager.h"
#include "core/services/AudioContainer.h"
#include "core/services/Every3DaysNotification.h"
#include "core/services/GPSController.h"
#include "core/session/scenes/LoginScene.h"
#include "core/session/scenes/MainMenuScene.h"
#include "core/shop/CloudLoadoutSave.h"
#include "core/shop/CloudShopSave.h"
#include "core/shop/OutfitManager.h"
#include "core/shop/PromoCodeManager.h"
#include "match/controller/MatchScene.h"
#include "match/race/ChickJumpCourse.h"
#include "match/replay/ReplayScene.h"
#include "match/rooms/EmbeddedRoomService.h"
#include "match/rooms/MultiplayerController.h"
#include "match/rooms/RoomsBootstrap.h"
#include "match/zombies/ZombieScene.h"
#include "menus/settings/GraphicsSettingsManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/CloudSessionVerifier.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {

// Managers that keep their first copy; a rebuilt scene's copy removes itself.
template <class T>
void Manager(const char* name) {
    GameObject::Create(name).AddComponent<T>();
}

// The version check with a hidden update panel on a canvas of its own (the
// menu's objects cannot be looked up while the scene is being built).
void AddVersionChecker() {
    Canvas& canvas = Canvas::Create("UpdateCanvas");
    NewVersionChecker& checker = canvas.gameObject().AddComponent<NewVersionChecker>();
    Image& panel = WidgetFactory::Panel(canvas.transform(), "UpdatePanel", Vector2(700, 300));
    Text& text = WidgetFactory::Label(panel.transform(), "UpdateText", "", Vector2(650, 160));
    Button& download = WidgetFactory::MakeButton(panel.transform(), "DownloadButton", "Download",
                                                 Vector2(240, 60));
    if (auto* rect = dynamic_cast<RectTransform*>(&download.transform()))
        rect->SetAnchoredPosition(Vector2(0, -100));
    panel.gameObject().SetActive(false);
    checker.updatePanel = &panel.gameObject();
    checker.updateText = &text;
    checker.downloadButton = &download;
}

// The menu's screens, with the promo-code screen hidden until opened.
void AddScreens() {
    MenuSceneContent::Build([](ScreenManager& manager, Canvas& canvas) {
        if (GameObject* promo = Object::InstantiateTemplate(PromoCodeScreenTemplate::kName)) {
            promo->transform().SetParent(&canvas.transform(), false);
            promo->SetActive(false);
            manager.PromocodesScreen = promo->GetComponent<PromoCodeManager>();
        }
        SavedMapsTemplates::AddScreen(manager, canvas);
        // The shop with the menu character, the free coins and the account screen.
        ShopTemplates::AddTo(manager, canvas);
    });
}

// What the window shows behind the sign-in form: the field backdrop and the
// game's title above the form.
void AddLoginBackdrop() {
    SceneLook::AddBackdrop();
    Canvas& canvas = Canvas::Create("LoginTitleCanvas");
    canvas.SetSortingOrder(-1);
    Text& title = WidgetFactory::Label(canvas.transform(), "Title", "Skirmish", Vector2(600, 90));
    title.SetFontSize(64);
    title.SetFontStyle(FontStyle::Bold);
    title.SetAlignment(TextAnchor::MiddleCenter);
    title.SetColor(GameWiring::kTitleColor);
    title.SetRaycastTarget(false);
    if (auto* rect = dynamic_cast<RectTransform*>(&title.transform()))
        rect->SetAnchoredPosition(Vector2(0, 300));
}

void Say(const GameWiring::Output& output, const std::string& line) {
    if (output)
        output(line);
}

}  // namespace

void GameWiring::RegisterScenes() {
    static std::once_flag once;
    std::call_once(once, [] {
        LoginScene::Register();
        MapSceneBuilder::RegisterAll();
        // Every map is a match: the in-match window and controller, and the
        // characters they spawn.
        HudTemplates::RegisterMapPart();
        MapSceneBuilder::AddPart("Match", [](World& world) { MatchScene::AddObjects(world); });
        // The chat, moderation, profile card and report form over the window.
        MapSceneBuilder::AddPart("Social", [](World& world) { SocialHud::AddObjects(world); });
        // The team chooser and the players list.
        MapSceneBuilder::AddPart("Teams", [](World& world) { TeamsHud::AddObjects(world); });
        // Name tags, hit feedback, the weapon button, the death screen, the
        // pause window and the mode music.
        HudOverlay::RegisterMapPart();
        // The bonuses and loot crates of every map.
        MapSceneBuilder::AddPart("Pickups", [](World& world) { PickupContent::AddObjects(world); });
        // The rule objects of the current game mode.
        ModeContent::RegisterMapPart();
        // The build controls and the inventory window of sandbox rooms.
        MapSceneBuilder::AddPart("Sandbox", [](World& world) {
            if (*MultiplayerController::gameType == GameMode::Sandbox)
                SandboxHud::AddObjects(world);
        });
        // The doors, lamp, television, lift and the rest of a sandbox map, and its day.
        MapSceneBuilder::AddPart("SandboxProps", [](World& world) {
            if (*MultiplayerController::gameType == GameMode::Sandbox)
                SandboxMapProps::AddObjects(world);
        });
        // Sandbox rooms can save their arrangement as a map.
        MapSceneBuilder::AddPart("SavedMaps", [](World& world) {
            if (*MultiplayerController::gameType == GameMode::Sandbox)
                SavedMapsTemplates::AddSavePanel(world);
        });
        // Bots and zombies walk on a navigation mesh in the modes that have
        // them; the zombie modes' managers.
        MapSceneBuilder::AddPart("NavMesh", [](World& world) {
            const GameMode mode = *MultiplayerController::gameType;
            if (mode == GameMode::ZombieKill || mode == GameMode::ZombieGrinder ||
                mode == GameMode::Sandbox)
                BotTemplates::BuildArenaNavMesh(world);
        });
        MapSceneBuilder::AddPart("Zombies", [](World& world) {
            const GameMode mode = *MultiplayerController::gameType;
            if (mode == GameMode::ZombieKill || mode == GameMode::ZombieGrinder)
                ZombieScene::AddObjects(world);
        });
        // Butterflies over every map.
        MapSceneBuilder::AddPart("Butterflies",
                                 [](World& world) { CreatureTemplates::AddMapSwarms(world); });
        // The replay recorder of every match (the pause window drives it).
        MapSceneBuilder::AddPart("Replay", [](World& world) { ReplayScene::AddObjects(world); });
        // The parkour course of the chick-jump race.
        MapSceneBuilder::AddPart("ChickJump", [](World& world) {
            if (*MultiplayerController::gameType == GameMode::ChickJump)
                ChickJumpCourse::AddObjects(world);
        });
        // The local player's controls and view, after the match objects.
        PlayerViewScene::RegisterMapPart();
        CharacterTemplates::RegisterAll();
        // Before the catalogue is built, so it finds the weapon templates.
        WeaponTemplates::RegisterAll();
        // The same for the cars and their wheel models, the aircraft and the horses.
        CarTemplates::RegisterAll();
        AircraftTemplates::RegisterAll();
        HorseTemplates::RegisterAll();
        // Likewise the props of the inventory, the map props and the sandbox screen.
        PropTemplates::RegisterAll();
        BotTemplates::RegisterAll();
        // The bodyguards of the catalogue and the map creatures.
        CreatureTemplates::RegisterAll();
        SandboxHud::Register();
        SavedMapsTemplates::Register();

        // Before the form's labels start, so they find their texts.
        LoginScene::AddPart("LoginBackdrop", [](World&) { AddLoginBackdrop(); });
        LoginScene::AddPart("LocalizationManager",
                            [](World&) { Manager<LocalizationManager>("LocalizationManager"); });
        LoginScene::AddPart("ServerMaintenance",
                            [](World&) { Manager<ServerMaintenance>("ServerMaintenance"); });
        LoginScene::AddPart("BanManager",
                            [](World&) { Manager<BanManager>(BanManager::kObjectName); });
        LoginScene::AddPart("SecurityManager",
                            [](World&) { Manager<SecurityManager>("SecurityManager"); });
        LoginScene::AddPart("AudioContainer",
                            [](World&) { Manager<AudioContainer>("AudioContainer"); });
        // Present before the sign-in, which clears their account copies.
        LoginScene::AddPart("CloudShopSave",
                            [](World&) { Manager<CloudShopSave>(CloudShopSave::kObjectName); });
        LoginScene::AddPart("CloudLoadoutSave", [](World&) {
            Manager<CloudLoadoutSave>(CloudLoadoutSave::kObjectName);
        });
        LoginScene::AddPart("OutfitManager",
                            [](World&) { Manager<OutfitManager>(OutfitManager::kObjectName); });
        LoginScene::AddPart("SignInMonitors",
                            [](World&) { Manager<SignInMonitors>(SignInMonitors::kObjectName); });
        // Once per start of the game: the come-back reminder moves three days
        // ahead, and the player signs in to the device's games service.
        LoginScene::AddPart("Every3DaysNotification", [](World&) {
            GameObject::Create("Every3DaysNotification").AddComponent<Every3DaysNotification>();
        });
        // The kept graphics settings, before anything is drawn.
        LoginScene::AddPart("GraphicsSettings",
                            [](World&) { GraphicsSettingsManager::ApplyStored(); });
        LoginScene::AddPart("GPSController", [](World&) {
            GameObject::Create("GPSController").AddComponent<GPSController>().SignIn();
        });

        // The catalogue first: the menu's screens read it.
        MainMenuScene::AddPart("DataModel", [](World&) { CatalogueContent::CreateDataModel(); });
        MainMenuScene::AddPart("LocalStore", [](World&) { CatalogueContent::CreateLocalStore(); });
        PromoCodeScreenTemplate::Register();
        MainMenuScene::AddPart("ScreenManager", [](World&) { AddScreens(); });
        MainMenuScene::AddPart("NewVersionChecker", [](World&) { AddVersionChecker(); });
        // The music player, kept from the menu on (the menu plays its track).
        MainMenuScene::AddPart("ModeMusicController", [](World&) { HudOverlay::AddMusic(); });
    });
}

bool GameWiring::WireServices(World& world, const GameOptions& options, const Output& output,
                              std::unique_ptr<EmbeddedRoomService>& hosted) {
    World::Scope scope(world);
    CloudServices& cloud = world.Service<CloudServices>();
    std::optional<HttpCloudSettings> cloudServer;
    if (options.cloud) {
        HttpCloudSettings http;
        http.host = options.cloud->host;
        http.port = options.cloud->port;
        cloudServer = http;
        cloud.UseHttp(http);
        Say(output, "cloud: the cloudserver at " + options.cloud->text());
    } else {
        const std::filesystem::path file =
            options.cloudDatabase.empty() ? world.dataFolder() / CloudServices::kEmbeddedFileName
                                          : options.cloudDatabase;
        CloudStatus opened = cloud.UseEmbeddedFile(file);
        if (!opened) {
            Say(output, "cloud: cannot open the embedded store " + file.string() + ": " +
                            opened.error().message);
            return false;
        }
        Say(output, "cloud: embedded store " + file.string());
    }

    // Tokens reach the cloud in process (RoomsBootstrap's embedded service),
    // or the cloudserver through the service made here.
    RoomsSettings rooms;
    // The connection waits for the main menu (QuickPlayDriver), not for the
    // cloud sign-in alone: the sign-in still loads the profile after it.
    rooms.connectWhenSignedIn = false;
    rooms.quickPlay = false;
    const std::string listen = "127.0.0.1:" + std::to_string(options.roomPort);
    const std::string cannotListen = "rooms: cannot start the room service at " + listen +
                                     " (join a running one with --room HOST:PORT, or pick "
                                     "another port with --room-port)";
    if (options.room) {
        rooms.roomServer = options.room->text();
    } else if (cloudServer) {
        // A token check over HTTP must not stall the frame that pumps the service.
        hosted = EmbeddedRoomService::Start(
            std::make_shared<CloudUserVerifier>(CloudSessionVerifier::OverHttp(*cloudServer)),
            listen, &world.log());
        if (!hosted) {
            Say(output, cannotListen);
            return false;
        }
        hosted->Attach(world);
        rooms.roomServer = hosted->address();
    } else {
        rooms.listen = listen;
    }
    RoomsBootstrap* bootstrap = RoomsBootstrap::Install(world, rooms, output);
    if (bootstrap == nullptr) {
        hosted.reset();
        Say(output, options.room ? "rooms: cannot use the room service at " + options.room->text()
                                 : cannotListen);
        return false;
    }
    if (hosted)
        Say(output, "rooms: embedded room service listening at " + hosted->address() +
                        ", tokens checked by the cloudserver");
    else if (EmbeddedRoomService* embedded = bootstrap->embeddedService())
        Say(output, "rooms: embedded room service listening at " + embedded->address());
    else
        Say(output, "rooms: the room service at " + rooms.roomServer);
    return true;
}

}  // namespace sk
