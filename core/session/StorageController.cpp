/*
 * Keeps the player's local settings by mapping each one to a preference key, either a fixed
 * constant or one built from an item id. Nearly every method is a single read or write of the
 * preference store, so nothing here has to be loaded first and two calls can only affect each
 * other through a shared key. The exceptions are Start, which seeds settings and then triggers the
 * loadout and nickname syncs, and the nickname methods, which also pick defaults and reach the
 * cloud. Names and the first-launch flag are saved at once; the other setters only set the value.
 */
#include "core/session/StorageController.h"

#include <string>

#include "core/session/CloudNicknameSync.h"
#include "core/session/GameSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<StorageController>> StorageController::instance;
StaticEvent<> StorageController::ApplyLoadoutRequested;

namespace {

// Builds the composite keys, allocating once for both pieces. Argument order matters: suffix keys
// pass the id first, prefix keys pass it second.
std::string Concat(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a);
    out.append(b);
    return out;
}

}  // namespace

void StorageController::Awake() {
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent))
        return;
}

// Seeds the settings before raising the event and pushing the nickname, so whatever reacts to
// those two finds them in place.
void StorageController::Start() {
    // IsVibrationAllowed reads a missing key as 0, so a new device is given an explicit 1 here.
    // Testing for the key rather than the value keeps a stored 0, the player's choice to switch it
    // off.
    if (!PlayerPrefs::HasKey(kIsVibroAllowed))
        SetVibrationAllowed(1);
    // Runs at each start without a check, so an arena chosen earlier is replaced by Location1.
    SetSelectedArena("Location1");
    ApplyLoadoutRequested.Invoke();
    CloudNicknameSync::PushLocalNickname();
}

void StorageController::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

// A missing key counts as 1, so a fresh install is a first launch until SetFirstLaunch(false)
// stores 0.
bool StorageController::IsFirstLaunch() {
    return PlayerPrefs::GetInt(kIsFirstLaunch, 1) == 1;
}

void StorageController::SetFirstLaunch(bool firstLaunch) {
    PlayerPrefs::SetInt(kIsFirstLaunch, firstLaunch ? 1 : 0);
    PlayerPrefs::Save();
}

void StorageController::SetSelectedArena(std::string_view arena) {
    PlayerPrefs::SetString(kSelectedArenaId, arena);
}

int StorageController::IsVibrationAllowed() {
    return PlayerPrefs::GetInt(kIsVibroAllowed, 0);
}

void StorageController::SetVibrationAllowed(int allowed) {
    PlayerPrefs::SetInt(kIsVibroAllowed, allowed);
}

// This read can also write: when the stored name is empty it picks a default and saves it, so
// later calls return the same name instead of drawing again. The default is written directly, not
// through SetPlayerName, so no cloud update is sent from here.
std::string StorageController::GetPlayerName() {
    std::string name = PlayerPrefs::GetString(kPlayerName);
    if (!name.empty())
        return name;
    name = PickDefaultNickname();
    PlayerPrefs::SetString(kPlayerName, name);
    PlayerPrefs::Save();
    return name;
}

// The local write comes first and does not depend on the session, so the name is kept while signed
// out. An empty userId counts as signed out.
void StorageController::SetPlayerName(std::string_view name) {
    PlayerPrefs::SetString(kPlayerName, name);
    PlayerPrefs::Save();
    GameSession* session = GameSession::GetInstance();
    if (session != nullptr && !session->userId.empty())
        CloudNicknameSync::UpdateNickname(name);
}

// Draws from the list for the system language. The upper bound passed is the array size, so Range
// has to exclude it: for the eight Russian names the valid indexes are 0 to 7.
std::string StorageController::PickDefaultNickname() {
    if (Application::systemLanguage() == SystemLanguage::Russian)
        return defaultNicknamesRu[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(defaultNicknamesRu.size())))];
    return defaultNicknamesEn[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(defaultNicknamesEn.size())))];
}

std::string StorageController::GetSelectedPlayer() {
    return PlayerPrefs::GetString(kSelectedPlayer);
}

void StorageController::SetSelectedPlayer(std::string_view id) {
    PlayerPrefs::SetString(kSelectedPlayer, id);
}

// Each skin remembers its own weapon: skin "rooster" is stored under "rooster_gun". The getter
// must build the key in the same way.
void StorageController::SetWeaponForPlayerSkin(std::string_view skinId, std::string_view weaponId) {
    PlayerPrefs::SetString(Concat(skinId, kGunSuffix), weaponId);
}

std::string StorageController::GetWeaponForPlayerSkin(std::string_view skinId) {
    return PlayerPrefs::GetString(Concat(skinId, kGunSuffix));
}

void StorageController::SetIntPref(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}

int StorageController::GetIntPref(std::string_view key) {
    return PlayerPrefs::GetInt(key, 0);
}

// A missing counter reads as 0, so the first call stores 1.
void StorageController::IncrementMatchesPlayed() {
    PlayerPrefs::SetInt(kMultScore, PlayerPrefs::GetInt(kMultScore, 0) + 1);
}

std::string StorageController::GetHat() {
    return PlayerPrefs::GetString(kHat);
}
std::string StorageController::GetEyes() {
    return PlayerPrefs::GetString(kEyes);
}
std::string StorageController::GetSmile() {
    return PlayerPrefs::GetString(kSmile);
}
std::string StorageController::GetShoes() {
    return PlayerPrefs::GetString(kShoes);
}
std::string StorageController::GetPack() {
    return PlayerPrefs::GetString(kPack);
}
std::string StorageController::GetSuit() {
    return PlayerPrefs::GetString(kSuit);
}
std::string StorageController::GetTail() {
    return PlayerPrefs::GetString(kTail);
}
std::string StorageController::GetEarring() {
    return PlayerPrefs::GetString(kEarring);
}
void StorageController::SetHat(std::string_view id) {
    PlayerPrefs::SetString(kHat, id);
}
void StorageController::SetEyes(std::string_view id) {
    PlayerPrefs::SetString(kEyes, id);
}
void StorageController::SetSmile(std::string_view id) {
    PlayerPrefs::SetString(kSmile, id);
}
void StorageController::SetShoes(std::string_view id) {
    PlayerPrefs::SetString(kShoes, id);
}
void StorageController::SetPack(std::string_view id) {
    PlayerPrefs::SetString(kPack, id);
}
void StorageController::SetSuit(std::string_view id) {
    PlayerPrefs::SetString(kSuit, id);
}
void StorageController::SetTail(std::string_view id) {
    PlayerPrefs::SetString(kTail, id);
}
void StorageController::SetEarring(std::string_view id) {
    PlayerPrefs::SetString(kEarring, id);
}
void StorageController::SetVehicle(std::string_view id) {
    PlayerPrefs::SetString(kVehicle, id);
}
void StorageController::SetOtherVehicle(std::string_view id) {
    PlayerPrefs::SetString(kOtherVehicle, id);
}
void StorageController::SetPet(std::string_view id) {
    PlayerPrefs::SetString(kPet, id);
}
void StorageController::SetHorse(std::string_view id) {
    PlayerPrefs::SetString(kHorse, id);
}
void StorageController::SetBodyguard(std::string_view id) {
    PlayerPrefs::SetString(kBodyguard, id);
}

std::string StorageController::GetEquippedWeaponSkinLegacy() {
    return PlayerPrefs::GetString(kWeaponSkinLegacy);
}

// Weapon "rifle" uses the key "WeaponSkin_rifle". The legacy key "WeaponSkin" has no underscore,
// so the two kinds of entry stay apart.
std::string StorageController::GetWeaponSkin(std::string_view weaponId) {
    return PlayerPrefs::GetString(Concat(kWeaponSkinPrefix, weaponId));
}

void StorageController::SetWeaponSkin(std::string_view weaponId, std::string_view skinId) {
    PlayerPrefs::SetString(Concat(kWeaponSkinPrefix, weaponId), skinId);
}

bool StorageController::IsAutoshootOn() {
    return PlayerPrefs::GetInt(kAutoshoot, 0) == 1;
}

void StorageController::SetAutoshoot(bool on) {
    PlayerPrefs::SetInt(kAutoshoot, on ? 1 : 0);
}

// The suffix is joined without a separator, so id "hat1" gives "hat1TextureIndex". An item with no
// stored index reads as 0.
int StorageController::GetSkinTextureIndex(std::string_view id) {
    return PlayerPrefs::GetInt(Concat(id, kTextureIndexSuffix), 0);
}

void StorageController::SetSkinTextureIndex(std::string_view id, int index) {
    PlayerPrefs::SetInt(Concat(id, kTextureIndexSuffix), index);
}

}  // namespace sk
