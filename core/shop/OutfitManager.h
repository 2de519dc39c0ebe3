#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/shop/OutfitCollection.h"
#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace sk {

// The character shop's saved outfits: a named list of looks kept as JSON in
// the preference "OUTFITS" and, when signed in, in the cloud key "outfits".
// Applying one writes the clothing preferences (only pieces the player owns)
// and refreshes the shop's preview.
class OutfitManager : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "OutfitManager";
    static constexpr const char* kPrefKey = "OUTFITS";
    static constexpr const char* kCloudKey = "outfits";
    static constexpr const char* kNoOutfits = "No outfits";
    // Typed names are cut to this many UTF-16 units.
    static constexpr std::size_t kMaxNameLength = 64;

    static WorldStatic<Handle<OutfitManager>> instance;

    // ---- set on the template ----
    Handle<Dropdown> outfitDropdown;
    Handle<InputField> outfitNameInput;

    OutfitCollection collection;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- button handlers ----
    void SaveCurrentOutfit();
    void ApplySelectedOutfit();
    void DeleteSelectedOutfit();

    // Writes the collection to the device at once and queues the cloud copy;
    // cloud saves run one at a time, in order.
    void SaveOutfits();
    Task<> LoadOutfitsFromCloud();
    void LoadLocalOutfits();
    void RefreshDropdown();

    bool cloudSaving() const { return cloudSaving_; }

private:
    // The index chosen in the drop-down when it names an outfit.
    std::optional<std::size_t> SelectedIndex() const;
    Task<> RunCloudSaves();

    std::optional<std::string> queuedCloudText_;
    bool cloudSaving_ = false;
    int localChanges_ = 0;
};

}  // namespace sk
