#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// Mirrors the equipped character and its eight pieces between the local
// settings and the signed-in player's cloud record: the device pushes the
// whole loadout on every equip, and at sign-in the cloud copy is written over
// the local selection (only pieces the player owns).
class CloudLoadoutSave : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "CloudLoadoutSave";
    static constexpr std::size_t kSlotCount = 9;

    struct Slot {
        const char* cloudKey;
        const char* localKey;
    };
    // Slot 0 is the character; the others are wearable pieces.
    static const std::array<Slot, kSlotCount> kSlots;

    static WorldStatic<Handle<CloudLoadoutSave>> instance;

    void Awake() override;
    void OnDestroy() override;

    // Fire and forget.
    void SaveLoadout();
    Task<> LoadLoadout();
    void ApplyLoadout();
    void ResetLoadedLoadout();

    bool loaded() const { return loaded_; }
    const std::array<std::string, kSlotCount>& loadedValues() const { return values_; }

private:
    static std::string ReadLocal(std::size_t slot);
    static void WriteLocal(std::size_t slot, std::string_view id);

    std::array<std::string, kSlotCount> values_;
    bool loaded_ = false;
};

}  // namespace sk
