#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/Messages.h"
#include "platform/net/Value.h"

namespace sk {

// Caps on everything a decoder accepts; the defaults suit the game's traffic.
struct WireLimits {
    std::size_t maxMessageBytes = 64 * 1024;
    std::size_t maxStringBytes = 4096;
    std::size_t maxBytesLength = 16 * 1024;  // byte arrays
    std::size_t maxArrayCount = 1024;        // array elements, table entries, list items
    std::size_t maxDepth = 8;                // nesting of arrays and tables
    bool checkUtf8 = true;
};

struct DecodeError {
    std::string reason;  // short English text for logs and tests
};

// Result of decoding: the message, or why it was refused.
using DecodeResult = std::variant<Message, DecodeError>;

// Binary form of values and messages. Layout: one kind byte, then the fields
// in declaration order; integers little-endian, lengths as unsigned LEB128
// varints, strings as length + UTF-8 bytes. Decoding is strict: every length
// and count is capped, unknown kinds and enum values are refused, and bytes
// left after the last field are an error. Every message has exactly one
// encoding (minimal varints, table keys in ascending order, bools 0 or 1).
class MessageCodec {
public:
    static std::vector<std::uint8_t> Encode(const Message& message);
    static void EncodeTo(const Message& message, std::vector<std::uint8_t>& out);
    static DecodeResult Decode(std::span<const std::uint8_t> bytes, const WireLimits& limits = {});

    // A single value on its own (same layout as inside messages).
    static std::vector<std::uint8_t> EncodeValue(const Value& value);
    static std::variant<Value, DecodeError> DecodeValue(std::span<const std::uint8_t> bytes,
                                                        const WireLimits& limits = {});
};

}  // namespace sk
