#pragma once

#include <cstddef>
#include <memory>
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
    // Hashes computed at once, each in work memory of its own that is kept for the next; more
    // wait their turn. 0: one per processor core.
    unsigned parallel = 0;

    // The floor itself: what tests use.
    static PasswordHashSettings Minimum() { return {kMinOps, kMinMemoryBytes}; }
};

// Password hashes as self-describing Argon2id text, "$argon2id$v=19$m=KiB,t=passes,p=1$salt$hash"
// (the form libsodium's crypto_pwhash_str writes and reads, so stored hashes keep verifying
// either way). Thread-safe. The work memory of a hash is reused rather than mapped and unmapped
// each time: unmapping tens of MiB stalls every core a many-threaded server runs on, so hashes
// in parallel did not scale with the workers.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordHashSettings settings = {});
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    const PasswordHashSettings& settings() const { return settings_; }

    // nullopt when hashing fails (out of memory).
    std::optional<std::string> Hash(std::string_view password) const;
    // False for a wrong password and for a text that is no hash of ours.
    bool Verify(std::string_view hash, std::string_view password) const;
    // Whether a stored hash was made with other settings and should be remade at next sign-in.
    bool NeedsRehash(std::string_view hash) const;

private:
    class WorkAreas;

    PasswordHashSettings settings_;
    std::unique_ptr<WorkAreas> areas_;
};

}  // namespace sk
