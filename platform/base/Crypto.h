#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

using Bytes = std::vector<std::uint8_t>;
using Sha256Digest = std::array<std::uint8_t, 32>;

// Digests, encodings and secure random values on libsodium. Thread-safe; the
// library is initialised once on first use.
class Crypto {
public:
    static Sha256Digest Sha256(std::span<const std::uint8_t> data);
    static Sha256Digest Sha256(std::string_view text);
    // Lower-case hex of the digest.
    static std::string Sha256Hex(std::string_view text);
    static std::string HexEncode(std::span<const std::uint8_t> data);

    // Standard alphabet with '=' padding.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    static std::string Base64Encode(std::string_view text);
    // Strict standard Base64 with padding (white space ignored); false on
    // anything else, leaving `out` unchanged.
    static bool Base64Decode(std::string_view text, Bytes& out);
    static bool Base64DecodeText(std::string_view text, std::string& out);

    static Bytes RandomBytes(std::size_t count);
    // URL-safe text (Base64 URL alphabet, no padding) of `byteCount` random bytes.
    static std::string RandomToken(std::size_t byteCount = 32);
    // A new random (version 4) GUID in its standard text form,
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex.
    static std::string NewGuid();
    // Compares without leaking where they differ; different sizes are unequal.
    static bool ConstantTimeEquals(std::span<const std::uint8_t> a,
                                   std::span<const std::uint8_t> b);
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);

    // Salted, slow password hash as self-describing text; Verify checks a
    // password against it. Empty string if hashing fails (out of memory).
    static std::string HashPassword(std::string_view password);
    static bool VerifyPassword(std::string_view hash, std::string_view password);

private:
    static void EnsureInitialised();
};

}  // namespace sk
