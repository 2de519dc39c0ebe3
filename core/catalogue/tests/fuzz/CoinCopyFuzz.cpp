// libFuzzer entry: the device's copy of the coin balance (a number and its check value in the
// preferences, under keys named after the player) is taken only when its check value holds; a
// forged copy reads as no coins and is replaced by a valid copy of 0.
// Input: a flags byte (bit 0: the harness signs the copy), four bytes of balance, the player id.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/catalogue/LocalStore.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

using sk::fuzz::Check;

namespace {

struct Device {
    sk::World world;
    sk::LocalStore* store = nullptr;

    Device() {
        sk::World::Scope scope(world);
        sk::GameObject& object = sk::GameObject::Create(sk::LocalStore::kObjectName);
        object.SetActive(false);
        store = &object.AddComponent<sk::LocalStore>();
        store->balanceSalt = "abcdefghijklmnopqrstuvwxyz";
        object.SetActive(true);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Device device;
    if (size < 5)
        return 0;
    const bool signed_ = (data[0] & 1) != 0;
    std::int32_t stored = 0;
    std::memcpy(&stored, data + 1, sizeof stored);
    const std::string user(reinterpret_cast<const char*>(data + 5), size - 5);
    sk::World::Scope scope(device.world);
    sk::LocalStore& store = *device.store;

    sk::PlayerPrefs::SetInt(sk::LocalStore::CurrencyKey(user), stored);
    sk::PlayerPrefs::SetString(sk::LocalStore::HashKey(user),
                               signed_ ? store.CheckValue(stored, user) : user);
    const int read = store.ReadLocalCopy(user);
    if (signed_ || stored == 0) {
        Check(read == stored);
    } else {
        Check(read == 0);
        // The forged copy was replaced by a valid one of no coins.
        Check(sk::PlayerPrefs::GetInt(sk::LocalStore::CurrencyKey(user), -1) == 0);
        Check(store.ReadLocalCopy(user) == 0);
    }
    sk::PlayerPrefs::DeleteKey(sk::LocalStore::CurrencyKey(user));
    sk::PlayerPrefs::DeleteKey(sk::LocalStore::HashKey(user));
    return 0;
}
