/*
 * Saves the placed props of the current scene as a text in the cloud, reads such texts back, and
 * keeps cover pictures as local files. Each map has its own cloud key, while one shared key holds
 * the list of titles. Saving stores the map before listing its title, and removing unlists the
 * title before deleting the map, so a step that fails in between leaves an unlisted map rather
 * than a title without one. Updates of the list wait for each other within a world, and a
 * conditional save catches changes made by other clients.
 */
#include "sandbox/saving/GameSavingManager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/catalogue/DataModel.h"
#include "platform/cloud/CloudServices.h"
#include "platform/device/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldStatic.h"
#include "sandbox/inventory/InventoryObject.h"
#include "sandbox/saving/SavedMapText.h"

namespace sk {

namespace {

// 64 MiB, or 67,108,864 bytes: the limit passed when a cover file is read.
constexpr std::size_t kMaxCoverBytes = 64u << 20;

// The end of the last list update of each world: the next one waits for it.
WorldStatic<std::shared_ptr<Promise<void>>> listTail;

// Holds the list's turn and hands it on when the update ends, however it ends.
struct ListTurn {
    std::shared_ptr<Promise<void>> done;
    // Runs when the coroutine's locals are destroyed, so each early exit, and an exception too,
    // lets the next update start. Without it one failed update would block all later ones.
    ~ListTurn() {
        if (done)
            done->Resolve();
    }
};

CloudError Refused(std::string_view title) {
    return CloudError(CloudErrorCode::BadRequest,
                      "saved map title refused: '" + detail::LogSafe(title, 40) + "' (" +
                          std::to_string(title.size()) +
                          " bytes; letters, digits, '_' and '-', at most " +
                          std::to_string(GameSavingManager::kMaxTitleLength) + ")");
}

// Null without a current world or without the service; callers turn that into NoCloud or a log
// line.
CloudServices* Cloud() {
    World* world = World::Current();
    return world != nullptr ? world->FindService<CloudServices>() : nullptr;
}

CloudError NoCloud() {
    return CloudError(CloudErrorCode::NotInitialized, "no cloud services in this world");
}

std::string MapKey(std::string_view title) {
    return std::string(GameSavingManager::kMapKeyPrefix) + std::string(title);
}

// A value that is not stored as a string is taken in its text form instead of being refused.
std::string TextOf(const CloudValue& value) {
    if (auto text = value.TryString())
        return *text;
    return value.Text();
}

// Empty pieces are dropped, so an empty text gives no titles, and doubled, leading or trailing
// separators do no harm. With S as the separator, "aSSb" gives "a" and "b".
std::vector<std::string> SplitTitles(std::string_view text) {
    std::vector<std::string> pieces;
    const std::string_view separator = GameSavingManager::kSeparator;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = text.find(separator, from);
        const std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > from)
            pieces.emplace_back(text.substr(from, end - from));
        if (at == std::string_view::npos)
            break;
        from = at + separator.size();
    }
    return pieces;
}

// The separator goes between titles only. A title that contained it would come back from
// SplitTitles as two.
std::string JoinTitles(const std::vector<std::string>& titles) {
    std::string joined;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0)
            joined += GameSavingManager::kSeparator;
        joined += titles[i];
    }
    return joined;
}

// The stored list as read: its pieces and the value itself, which a rewrite
// expects to find unchanged.
struct ListRead {
    bool ok = false;
    CloudError error;
    // Keeping the value itself, not the joined titles, matters because SplitTitles drops empty
    // pieces: a list joined again may differ from what the cloud holds.
    CloudValue stored;  // null when the key is absent
    std::vector<std::string> titles;
};

// A missing key is a success with no titles and a null `stored`, the state before the first save.
// Only a missing service or a failed load leaves `ok` false, and callers must not take that for an
// empty list.
Task<ListRead> ReadTitleList() {
    ListRead read;
    CloudServices* cloud = Cloud();
    if (cloud == nullptr) {
        read.error = NoCloud();
    } else {
        std::vector<std::string> keys(1, std::string(GameSavingManager::kTitlesKey));
        CloudResult<CloudValues> loaded = co_await cloud->Store().Load(std::move(keys));
        if (!loaded) {
            read.error = loaded.error();
        } else {
            read.ok = true;
            auto found = loaded.value().find(GameSavingManager::kTitlesKey);
            if (found != loaded.value().end()) {
                read.stored = found->second;
                read.titles = SplitTitles(TextOf(found->second));
            }
        }
    }
    if (!read.ok)
        Debug::LogError("Error loading the saved games list: " + read.error.message);
    co_return read;
}

// Adds the title at the end or removes its first occurrence. Rewritten from
// the list just read, only while the cloud still holds that list (else read
// again); never written after a failed read, nor when nothing changes.
Task<CloudStatus> UpdateTitleList(std::string title, bool add) {
    // Nothing suspends between making this promise and swapping it in, so two updates cannot pick
    // up the same predecessor. Each waits for the one before it, and they run in the order they
    // got here.
    auto mine = std::make_shared<Promise<void>>();
    std::shared_ptr<Promise<void>> previous = std::exchange(*listTail, mine);
    ListTurn turn{mine};
    if (previous)
        co_await previous->future();
    // The answer if every attempt runs into a conflict; all other ways out of the loop replace it.
    CloudStatus result(CloudError(CloudErrorCode::Conflict,
                                  "the saved games list kept changing while it was updated"));
    // Suppose the list holds "a" and this call adds "c" while another client adds "b". The
    // conditional save reports a conflict, the next pass reads "a" and "b", and it then writes all
    // three, so neither addition is lost.
    for (int attempt = 0; attempt < GameSavingManager::kListAttempts; ++attempt) {
        ListRead list = co_await ReadTitleList();
        if (!list.ok) {
            result = CloudStatus(list.error);
            break;
        }
        auto found = std::find(list.titles.begin(), list.titles.end(), title);
        // True when the list is already as wanted: adding a title that is present, or removing one
        // that is absent. Both count as success without a write, so repeating a call is harmless
        // and adding never makes a duplicate.
        if (add == (found != list.titles.end())) {
            result = CloudStatus();
            break;
        }
        if (add)
            list.titles.push_back(title);
        else
            list.titles.erase(found);
        // Looked up again after the await, since the service found earlier may be gone by now.
        CloudServices* cloud = Cloud();
        if (cloud == nullptr) {
            result = CloudStatus(NoCloud());
            break;
        }
        CloudValues values;
        values.emplace(GameSavingManager::kTitlesKey, CloudValue(JoinTitles(list.titles)));
        CloudValues expected;
        // The list exactly as read; null here stands for a key that did not exist yet.
        expected.emplace(GameSavingManager::kTitlesKey, list.stored);
        CloudStatus saved =
            co_await cloud->Store().SaveIfUnchanged(std::move(values), std::move(expected));
        // Only a conflict is worth another pass. Success and any other error end the loop and are
        // returned as they are.
        if (saved || !saved.error().Is(CloudErrorCode::Conflict)) {
            result = std::move(saved);
            break;
        }
    }
    co_return result;
}

// Template names the inventory can place; empty without a catalogue.
std::set<std::string> CatalogueTemplateNames() {
    std::set<std::string> names;
    const DataModel* model = (*DataModel::instance).Get();
    if (model == nullptr)
        return names;
    for (const InventoryCategory& category : model->InventoryCategories) {
        for (const Handle<InventoryObject>& item : category.items) {
            if (const InventoryObject* object = item.Get())
                names.insert(object->GetTemplateName());
        }
    }
    return names;
}

// A category number at or above the count has no enum value, so the prop is filed under Props
// instead of being lost. The numeric id becomes text, as the record wants it.
InventoryItemRecord ToRecord(const SavedMapProp& prop) {
    InventoryItemRecord record;
    record.categoryType = prop.catId < kInventoryCategoryTypeCount
                              ? static_cast<InventoryCategoryType>(prop.catId)
                              : InventoryCategoryType::Props;
    record.id = std::to_string(prop.id);
    record.templateName = prop.prefab;
    record.position = prop.pos;
    record.eulerAngles = prop.rot;
    return record;
}

}  // namespace

// The title becomes part of a cloud key and of a file name, so path separators, dots and spaces
// are out. The ranges are spelled out instead of using the locale-dependent character functions,
// and the length counts bytes.
bool GameSavingManager::IsValidTitle(std::string_view title) {
    if (title.empty() || title.size() > kMaxTitleLength)
        return false;
    return std::all_of(title.begin(), title.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::string GameSavingManager::CurrentSceneText(std::string_view title) {
    World& world = detail::CurrentWorldOrDie();
    std::vector<SavedMapProp> props;
    for (InventoryObject* object : Object::FindObjectsOfType<InventoryObject>(false)) {
        // An object already marked for destruction can still be found, and would otherwise come
        // back when the map is loaded.
        if (object->gameObject().destroyPending())
            continue;
        const Transform& transform = object->transform();
        SavedMapProp prop;
        prop.catId = object->categoryId;
        prop.id = object->id;
        prop.prefab = object->GetTemplateName();
        prop.pos = transform.position();
        // The engine's angles run from 0 to 360; a negative zero reads as 0.
        prop.rot = transform.eulerAngles() + Vector3::zero;
        // One bad number among the six leaves out this prop only; the rest of the map is still
        // written.
        const float numbers[] = {prop.pos.x, prop.pos.y, prop.pos.z,
                                 prop.rot.x, prop.rot.y, prop.rot.z};
        if (!std::all_of(std::begin(numbers), std::end(numbers),
                         [](float v) { return std::isfinite(v); })) {
            // A text with "nan" in it would not read back at all.
            Debug::LogWarning("Saved map: '" + detail::LogSafe(prop.prefab) +
                              "' stands nowhere (not a finite position); left out");
            continue;
        }
        props.push_back(std::move(prop));
    }
    return SavedMapText::Write(world.scenes().activeSceneName(), title, props);
}

// The text is taken before the first await, so it shows the scene as it was when the save began,
// whatever moves while the cloud answers.
Task<CloudStatus> GameSavingManager::SaveCurrentGameWithNameAsync(std::string title) {
    if (!IsValidTitle(title))
        co_return CloudStatus(Refused(title));
    const std::string text = CurrentSceneText(title);
    Debug::Log(text);
    // The title is listed only once its map is stored. If listing fails, the error is returned
    // although the map is in the cloud; saving again under the same title overwrites it and tries
    // the list once more.
    CloudStatus stored = co_await SaveGameInCloudAsync(title, text);
    if (!stored)
        co_return stored;
    co_return co_await AddNewGameTitleAsync(title);
}

Task<CloudStatus> GameSavingManager::SaveGameInCloudAsync(std::string title, std::string json) {
    if (!IsValidTitle(title))
        co_return CloudStatus(Refused(title));
    CloudServices* cloud = Cloud();
    if (cloud == nullptr)
        co_return CloudStatus(NoCloud());
    CloudValues values;
    values.emplace(MapKey(title), CloudValue(std::move(json)));
    // An unconditional save, unlike the list's: the last writer of a map wins.
    co_return co_await cloud->Store().Save(std::move(values));
}

Task<CloudStatus> GameSavingManager::AddNewGameTitleAsync(std::string title) {
    if (!IsValidTitle(title))
        co_return CloudStatus(Refused(title));
    co_return co_await UpdateTitleList(std::move(title), true);
}

Task<CloudStatus> GameSavingManager::RemoveGameAsync(std::string title) {
    if (!IsValidTitle(title))
        co_return CloudStatus(Refused(title));
    // Should the delete below fail after this step, calling again still works: the title is then
    // absent, which counts as success, and the delete is tried again.
    CloudStatus listed = co_await UpdateTitleList(title, false);
    if (!listed)
        co_return listed;
    CloudServices* cloud = Cloud();
    if (cloud == nullptr)
        co_return CloudStatus(NoCloud());
    co_return co_await cloud->Store().Delete(MapKey(title));
}

// A failed read has been logged by ReadTitleList and gives an empty result here, which the caller
// cannot tell from having no saved games.
Task<std::vector<std::string>> GameSavingManager::GetSavedGamesListAsync() {
    ListRead list = co_await ReadTitleList();
    std::vector<std::string> titles;
    for (std::string& title : list.titles) {
        // Only titles this game could have written are offered.
        if (IsValidTitle(title))
            titles.push_back(std::move(title));
        else
            Debug::LogWarning("Saved games list: a title that is not a saved map title ('" +
                              detail::LogSafe(title, 40) + "') is not shown");
    }
    co_return titles;
}

// Drops the `found` and `complete` flags; a caller that must tell a missing map from an empty one
// needs ReadSavedGameAsync.
Task<SavedGameInfo> GameSavingManager::GetSavedGameAsync(std::string title) {
    MapRead read = co_await ReadSavedGameAsync(std::move(title));
    co_return std::move(read.info);
}

// The two flags mark how far the read got. Both stay false when the title is refused, the cloud
// fails or the key is absent; `found` alone is true when a text exists but its props cannot be
// read; both are true once the props have been taken over.
Task<GameSavingManager::MapRead> GameSavingManager::ReadSavedGameAsync(std::string title) {
    MapRead read;
    // Made before the title is checked, because the log lines below quote it.
    const std::string shown = detail::LogSafe(title, 60);
    if (!IsValidTitle(title)) {
        Debug::LogError("Error loading game data: " + Refused(title).message);
        co_return read;
    }
    CloudServices* cloud = Cloud();
    if (cloud == nullptr) {
        Debug::LogError("Error loading game data '" + shown + "': " + NoCloud().message);
        co_return read;
    }
    const std::string key = MapKey(title);
    std::vector<std::string> keys(1, key);
    CloudResult<CloudValues> loaded = co_await cloud->Store().Load(std::move(keys));
    if (!loaded) {
        Debug::LogError("Error loading game data '" + shown + "': " + loaded.error().message);
        co_return read;
    }
    auto found = loaded.value().find(key);
    if (found == loaded.value().end())
        co_return read;
    read.found = true;
    SavedMapText::Parsed parsed = SavedMapText::Parse(TextOf(found->second));
    // Scene name and title are taken over before the props are checked, so a map with unreadable
    // props still returns them.
    if (parsed.sceneName)
        read.info.sceneName = *parsed.sceneName;
    if (parsed.title)
        read.info.gameTitle = *parsed.title;
    for (const std::string& why : parsed.skipped)
        Debug::LogWarning("Saved map '" + shown + "': " + why + "; skipped");
    if (!parsed.props) {
        Debug::LogError("Error loading game data '" + shown + "': " + parsed.error +
                        "; no props loaded");
        co_return read;
    }
    const std::set<std::string> placeable = CatalogueTemplateNames();
    std::vector<InventoryItemRecord> items;
    items.reserve(parsed.props->size());
    for (const SavedMapProp& prop : *parsed.props) {
        // A prop whose template is not in the catalogue could not be placed, so it is left out
        // with a warning and the others are kept.
        if (!placeable.empty() && placeable.count(prop.prefab) == 0) {
            Debug::LogWarning("Saved map '" + shown + "': '" + detail::LogSafe(prop.prefab) +
                              "' is not an inventory item; skipped");
            continue;
        }
        items.push_back(ToRecord(prop));
    }
    read.info.items = std::move(items);
    read.complete = true;
    co_return read;
}

// The title goes into the path unchecked, so it has to pass IsValidTitle first, as it does in both
// cover methods below. They use the full path for log lines only and give the file service the
// bare name.
std::string GameSavingManager::GetCoverImagePath(std::string_view title) {
    return detail::CurrentWorldOrDie().dataFolder().string() + "/" + std::string(title) +
           kCoverSuffix;
}

bool GameSavingManager::SaveCoverImage(std::string_view title, const Texture2D& picture) {
    if (!IsValidTitle(title)) {
        Debug::LogError("Cover picture not written: " + Refused(title).message);
        return false;
    }
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // An empty result means that encoding failed; stopping here keeps an earlier cover from being
    // replaced by an empty file.
    if (png.empty()) {
        Debug::LogError("Cover picture not written: the picture does not encode as PNG");
        return false;
    }
    World& world = detail::CurrentWorldOrDie();
    if (!world.files().WriteAllBytes(std::string(title) + kCoverSuffix, png)) {
        Debug::LogError("Cover picture not written: cannot write " + GetCoverImagePath(title));
        return false;
    }
    return true;
}

// Null covers every failure. A missing cover is an ordinary case and passes without a log line,
// while a file that does not decode is reported.
std::shared_ptr<Texture2D> GameSavingManager::LoadCoverImage(std::string_view title) {
    if (!IsValidTitle(title))
        return nullptr;
    World& world = detail::CurrentWorldOrDie();
    const std::string name = std::string(title) + kCoverSuffix;
    if (!world.files().Exists(name))
        return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes =
        world.files().ReadAllBytes(name, kMaxCoverBytes);
    if (!bytes)
        return nullptr;
    // The picture is made at 2 by 2 and then filled from the file's bytes; it is handed out only
    // if that succeeds.
    auto picture = std::make_shared<Texture2D>(2, 2);
    std::string why;
    if (!picture->LoadImage(*bytes, &why)) {
        Debug::LogWarning("Cover picture " + GetCoverImagePath(title) + " is not a PNG: " + why);
        return nullptr;
    }
    return picture;
}

}  // namespace sk
