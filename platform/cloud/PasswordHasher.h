#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Argon2id cost. Values below the floor (19 MiB of memory with 2 passes) are raised to it, so a
// setting can make tests quicker but never weaker than that.
struct PasswordHashSettings {
    static constexpr unsigned long long kMinOps = 2;
    static constexpr std::size_t kMinMemoryBytes = 19u * 1024u * 1024u;

    unsigned long long opsLimit = 2;
    std::size_t memoryBytes = 64u * 1024u * 1024u;

    // The floor itself: what tests use.
    static PasswordHashSettings Minimum() { return {kMinOps, kMinMemoryBytes}; }
};

// Password hashes as self-describing Argon2id text (libsodium's crypto_pwhash_str). Thread-safe.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordHashSettings settings = {});

    const PasswordHashSettings& settings() const { return settings_; }

    // nullopt when hashing fails (out of memory).
    std::optional<std::string> Hash(std::string_view password) const;
    bool Verify(std::string_view hash, std::string_view password) const;
    // Whether a stored hash was made with other settings and should be remade at next sign-in.
    bool NeedsRehash(std::string_view hash) const;

private:
    PasswordHashSettings settings_;
};

}  // namespace sk
