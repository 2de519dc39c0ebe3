// libFuzzer entry: the device's purchase backup (comma-joined ids and their check value in the
// preferences) is read back id for id when its check value holds, and deleted, granting
// nothing, when it does not; the purchases loaded from it are ids of the text, each once.
// The first byte says whether the harness signs the text; the rest is the stored text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/session/GameSession.h"
#include "core/shop/CloudShopSave.h"
#include "platform/base/Format.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

using sk::fuzz::Check;

namespace {

struct Device {
    sk::World world;
    sk::CloudShopSave* shop = nullptr;
    std::string user = "fuzz-player";

    Device() {
        sk::World::Scope scope(world);
        sk::GameSession::FindOrCreate().userId = user;
        shop = &sk::GameObject::Create(sk::CloudShopSave::kObjectName)
                    .AddComponent<sk::CloudShopSave>();
    }

    void Store(const std::string& text, const std::string& check) {
        sk::PlayerPrefs::SetString(sk::CloudShopSave::InventoryKey(user), text);
        sk::PlayerPrefs::SetString(sk::CloudShopSave::HashKey(user), check);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Device device;
    if (size == 0)
        return 0;
    const bool signed_ = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    sk::World::Scope scope(device.world);
    sk::CloudShopSave& shop = *device.shop;

    const std::string inventoryKey = sk::CloudShopSave::InventoryKey(device.user);
    device.Store(text, signed_ ? shop.CheckValue(text) : text);
    shop.ClearAll();
    shop.LoadLocalBackup();
    const std::vector<std::string> owned = shop.GetPurchasedIds();
    if (!signed_) {
        // A forged backup grants nothing and is gone.
        Check(owned.empty() && !sk::PlayerPrefs::HasKey(inventoryKey));
        return 0;
    }
    Check(sk::PlayerPrefs::HasKey(inventoryKey));
    std::vector<std::string> pieces;
    for (std::string& piece : sk::Format::Split(text, ",")) {
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    }
    for (const std::string& id : owned) {
        Check(!id.empty() && id.find(',') == std::string::npos);
        Check(std::count(owned.begin(), owned.end(), id) == 1);
        Check(std::find(pieces.begin(), pieces.end(), id) != pieces.end());
    }
    // Every id the store can keep (at most 256 bytes) comes back.
    for (const std::string& piece : pieces) {
        if (piece.size() <= 256)
            Check(std::find(owned.begin(), owned.end(), piece) != owned.end());
    }
    shop.ClearAll();
    return 0;
}
