#include "platform/cloud/PasswordHasher.h"

#include <sodium.h>

#include <algorithm>

namespace sk {

namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

PasswordHasher::PasswordHasher(PasswordHashSettings settings) : settings_(settings) {
    settings_.opsLimit = std::max(settings_.opsLimit, PasswordHashSettings::kMinOps);
    settings_.memoryBytes = std::max(settings_.memoryBytes, PasswordHashSettings::kMinMemoryBytes);
}

std::optional<std::string> PasswordHasher::Hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (!SodiumReady())
        return std::nullopt;
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), settings_.opsLimit,
                              settings_.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordHasher::Verify(std::string_view hash, std::string_view password) const {
    if (!SodiumReady() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    std::string terminated(hash);  // the library wants a NUL-terminated text
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::NeedsRehash(std::string_view hash) const {
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES)
        return true;
    std::string terminated(hash);
    return crypto_pwhash_str_needs_rehash(terminated.c_str(), settings_.opsLimit,
                                          settings_.memoryBytes) != 0;
}

}  // namespace sk
