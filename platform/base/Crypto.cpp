/*
 * Wraps libsodium's hashing, Base64, random and password functions in static calls that take views
 * of the input and return owned strings or vectors. Calls that reach libsodium pass through
 * EnsureInitialised first, either directly or through the function they delegate to, so callers
 * have no setup step. Text overloads reinterpret their characters as bytes and forward to the byte
 * overloads. Bad input shows up as false or an empty string, while a failed library start throws.
 */
#include "platform/base/Crypto.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace sk {

namespace {

std::string ToBase64(std::span<const std::uint8_t> data, int variant) {
    // The length counts the terminating zero: three bytes with padding give 5 here and a
    // 4-character result. Empty input gives 1, so size - 1 below cannot wrap.
    const std::size_t size = sodium_base64_encoded_len(data.size(), variant);
    std::string out(size, '\0');
    sodium_bin2base64(out.data(), size, data.data(), data.size(), variant);
    out.resize(size - 1);  // drop the terminator
    return out;
}

// Returns a view of the caller's characters, so the result must not outlive the text.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void Crypto::EnsureInitialised() {
    static std::once_flag once;
    // If the lambda throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0) {
            throw std::runtime_error("libsodium could not be initialised");
        }
    });
}

Sha256Digest Crypto::Sha256(std::span<const std::uint8_t> data) {
    EnsureInitialised();
    Sha256Digest digest{};
    crypto_hash_sha256(digest.data(), data.data(), data.size());
    return digest;
}

Sha256Digest Crypto::Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}

std::string Crypto::Sha256Hex(std::string_view text) {
    return HexEncode(Sha256(text));
}

std::string Crypto::HexEncode(std::span<const std::uint8_t> data) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (const std::uint8_t b : data) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    EnsureInitialised();
    return ToBase64(data, sodium_base64_VARIANT_ORIGINAL);
}

std::string Crypto::Base64Encode(std::string_view text) {
    return Base64Encode(AsBytes(text));
}

bool Crypto::Base64Decode(std::string_view text, Bytes& out) {
    EnsureInitialised();
    // Four characters carry three bytes, so this is an upper bound: 8 characters reserve 9 bytes
    // for at most 6.
    Bytes buffer(text.size() / 4 * 3 + 3);
    std::size_t written = 0;
    const char* end = nullptr;
    if (sodium_base642bin(buffer.data(), buffer.size(), text.data(), text.size(), " \t\r\n",
                          &written, &end, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return false;
    }
    // Because an end pointer is passed, libsodium stops at the first character it cannot use and
    // still reports success, so leftovers have to be detected here.
    if (end != text.data() + text.size()) {
        return false;  // trailing garbage
    }
    buffer.resize(written);
    out = std::move(buffer);
    return true;
}

bool Crypto::Base64DecodeText(std::string_view text, std::string& out) {
    Bytes bytes;
    if (!Base64Decode(text, bytes)) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

Bytes Crypto::RandomBytes(std::size_t count) {
    EnsureInitialised();
    Bytes bytes(count);
    if (count > 0) {
        randombytes_buf(bytes.data(), count);
    }
    return bytes;
}

std::string Crypto::RandomToken(std::size_t byteCount) {
    const Bytes bytes = RandomBytes(byteCount);
    // The default 32 bytes give 43 characters.
    return ToBase64(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::string Crypto::NewGuid() {
    Bytes b = RandomBytes(16);
    // The masks keep the low random bits and force the high ones: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in b[8].
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = HexEncode(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

bool Crypto::ConstantTimeEquals(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    EnsureInitialised();
    // sodium_memcmp takes a single length for both buffers.
    if (a.size() != b.size()) {
        return false;
    }
    if (a.empty()) {
        return true;
    }
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    return ConstantTimeEquals(AsBytes(a), AsBytes(b));
}

std::string Crypto::HashPassword(std::string_view password) {
    EnsureInitialised();
    // The text holds the salt and cost settings as well, so hashing one password twice gives
    // different strings.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return std::string(hash);
}

bool Crypto::VerifyPassword(std::string_view hash, std::string_view password) {
    EnsureInitialised();
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    // The verifier reads a C string, and a view need not end in a zero.
    const std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

}  // namespace sk
