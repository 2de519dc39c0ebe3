// libFuzzer entry: the message decoder must refuse or accept any bytes without
// a crash, and whatever it accepts must encode back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/MessageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    sk::WireLimits tight;
    tight.maxDepth = 3;
    tight.maxArrayCount = 16;
    tight.maxStringBytes = 64;
    for (const sk::WireLimits& limits : {sk::WireLimits{}, tight}) {
        auto result = sk::MessageCodec::Decode(bytes, limits);
        if (auto* message = std::get_if<sk::Message>(&result)) {
            auto again = sk::MessageCodec::Encode(*message);
            if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
                std::abort();  // decoding is not canonical: two encodings for one message
            }
        }
    }
    auto value = sk::MessageCodec::DecodeValue(bytes);
    if (auto* v = std::get_if<sk::Value>(&value)) {
        (void)v->ToDebugString();
    }
    return 0;
}
