// libFuzzer entry: a stored outfit list (from the device or the cloud) is refused with a reason
// or read into outfits that write out and read back the same; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/shop/OutfitCollection.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto collection = sk::OutfitCollection::FromJson(text, &error);
    if (!collection) {
        Check(!error.empty());
        return 0;
    }
    const std::string written = collection->ToJson();
    // Missing members come back as empty texts, so the written form may outgrow the limit.
    if (written.size() > sk::OutfitCollection::kMaxJsonBytes)
        return 0;
    auto again = sk::OutfitCollection::FromJson(written, &error);
    Check(again && *again == *collection && again->ToJson() == written);
    return 0;
}
