/*
 * Checks that PasswordHasher and libsodium accept each other's stored text, and that the hasher
 * picks out hashes made with other settings or texts that are no valid hash. Each stored text
 * carries its own parameters and salt, so Verify works from the text, while NeedsRehash compares
 * it with the hasher's settings. The last test runs more threads than there are work areas to show
 * that hashes made at the same time don't mix.
 */
#include "platform/cloud/PasswordHasher.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <thread>
#include <vector>

namespace sk {
namespace {

constexpr const char* kPassword = "Str0ng!Pass";

// What the store holds for accounts made before: libsodium's own text at the floor.
std::string SodiumHash(const std::string& password) {
    // The size counts the closing NUL, so the buffer can be returned as a C string.
    char out[crypto_pwhash_STRBYTES];
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure.
    EXPECT_GE(sodium_init(), 0);
    EXPECT_EQ(
        crypto_pwhash_str_alg(out, password.data(), password.size(), PasswordHashSettings::kMinOps,
                              PasswordHashSettings::kMinMemoryBytes, crypto_pwhash_ALG_ARGON2ID13),
        0);
    return out;
}

TEST(PasswordHasherTest, StoredHashesVerifyEitherWayWithLibsodiumsText) {
    PasswordHasher hasher(PasswordHashSettings::Minimum());
    const std::string old = SodiumHash(kPassword);
    EXPECT_TRUE(hasher.Verify(old, kPassword));
    EXPECT_FALSE(hasher.Verify(old, "Str0ng!Pas"));
    EXPECT_FALSE(hasher.NeedsRehash(old));

    const std::string made = hasher.Hash(kPassword).value();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. The m field counts KiB: 19456 is 19 MiB.
    EXPECT_EQ(made.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << made;
    EXPECT_EQ(crypto_pwhash_str_verify(made.c_str(), kPassword, 11), 0);
    // The wrong password has the same length and differs only in its last letter, so a comparison
    // that stopped short would be caught.
    EXPECT_NE(crypto_pwhash_str_verify(made.c_str(), "Str0ng!Pasz", 11), 0);
    EXPECT_EQ(crypto_pwhash_str_needs_rehash(made.c_str(), PasswordHashSettings::kMinOps,
                                             PasswordHashSettings::kMinMemoryBytes),
              0);
    EXPECT_TRUE(hasher.Verify(made, kPassword));
    EXPECT_NE(hasher.Hash(kPassword).value(), made);  // a fresh salt each time
}

TEST(PasswordHasherTest, OtherSettingsAskForARehashAndStillVerify) {
    PasswordHasher floor(PasswordHashSettings::Minimum());
    // Three passes over 20 MiB, which the text shows as t=3 and m=20480, since 20 * 1024 KiB is
    // 20480.
    PasswordHasher dearer(PasswordHashSettings{3, 20u * 1024u * 1024u});
    const std::string cheap = floor.Hash(kPassword).value();
    const std::string dear = dearer.Hash(kPassword).value();
    EXPECT_EQ(dear.rfind("$argon2id$v=19$m=20480,t=3,p=1$", 0), 0u) << dear;
    EXPECT_TRUE(dearer.NeedsRehash(cheap));
    // A costlier hash is flagged too: what counts is that the settings differ, not that the hash
    // is weaker.
    EXPECT_TRUE(floor.NeedsRehash(dear));
    EXPECT_FALSE(dearer.NeedsRehash(dear));
    // A hash needing more memory than the kept work area still verifies.
    EXPECT_TRUE(floor.Verify(dear, kPassword));
    EXPECT_TRUE(dearer.Verify(cheap, kPassword));
}

TEST(PasswordHasherTest, TextsThatAreNoHashOfOursAreRefused) {
    PasswordHasher hasher(PasswordHashSettings::Minimum());
    const std::string good = hasher.Hash(kPassword).value();
    // The last dollar sign separates the salt from the hash, so the cases below can cut or change
    // either part.
    const std::size_t tail = good.rfind('$');
    const std::string params = "$argon2id$v=19$m=19456,t=2,p=1$";
    const std::string saltAndHash = good.substr(params.size());
    std::string flipped = good;
    // A character near the start of the hash is swapped for another Base64 letter, so the text
    // still parses. The last character would be a poor choice, as some of its bits may be unused.
    flipped[tail + 3] = flipped[tail + 3] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string text;
    };
    // Each case spoils one part of a good text, and where possible keeps the real salt and hash,
    // so it is refused for that part and not for the rest. The short salt, AAAA, decodes to only 3
    // bytes.
    const Case cases[] = {
        {"empty", ""},
        {"the algorithm alone", "$argon2id$"},
        {"another algorithm", "$argon2d$v=19$m=19456,t=2,p=1$" + saltAndHash},
        {"an old version", "$argon2id$v=16$m=19456,t=2,p=1$" + saltAndHash},
        {"no lanes", "$argon2id$v=19$m=19456,t=2,p=0$" + saltAndHash},
        {"no passes", "$argon2id$v=19$m=19456,t=0,p=1$" + saltAndHash},
        {"a leading zero", "$argon2id$v=19$m=019456,t=2,p=1$" + saltAndHash},
        {"a sign", "$argon2id$v=19$m=+19456,t=2,p=1$" + saltAndHash},
        {"memory beyond reason", "$argon2id$v=19$m=999999999,t=2,p=1$" + saltAndHash},
        {"too little memory", "$argon2id$v=19$m=1,t=2,p=1$" + saltAndHash},
        {"no hash", good.substr(0, tail)},
        {"an empty hash", good.substr(0, tail + 1)},
        {"padding", good + "="},
        {"a character outside Base64", good.substr(0, tail + 1) + "*" + good.substr(tail + 2)},
        {"trailing text", good + "$x"},
        {"a short salt", params + "AAAA" + good.substr(tail)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(hasher.Verify(c.text, kPassword));
        // A text that can't be read also asks for a rehash, while the well-formed but wrong hash
        // below doesn't.
        EXPECT_TRUE(hasher.NeedsRehash(c.text));
    }
    EXPECT_FALSE(hasher.Verify(flipped, kPassword));  // well formed, but not this password's
    EXPECT_FALSE(hasher.NeedsRehash(flipped));
}

TEST(PasswordHasherTest, HashesAtOnceBeyondTheWorkAreasEachGetTheirOwn) {
    PasswordHashSettings settings = PasswordHashSettings::Minimum();
    // Six threads share two work areas, so some must hash while both are taken.
    settings.parallel = 2;
    PasswordHasher hasher(settings);
    constexpr int kThreads = 6;
    std::vector<std::string> hashes(kThreads);
    std::vector<int> verified(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string password = "Pass-" + std::to_string(t) + "!x";
            for (int round = 0; round < 2; ++round) {
                // A failed hash becomes an empty text, which then fails to verify and shows in the
                // count; calling value() could throw and end the whole process from this thread.
                hashes[t] = hasher.Hash(password).value_or("");
                verified[t] += hasher.Verify(hashes[t], password) ? 1 : 0;
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(verified[t], 2);
        // Computed apart from the others: no other password matches it.
        EXPECT_FALSE(hasher.Verify(hashes[t], "Pass-" + std::to_string((t + 1) % kThreads) + "!x"));
        // The length 8 fits passwords like Pass-0!x, and holds only while thread numbers have one
        // digit.
        EXPECT_EQ(crypto_pwhash_str_verify(hashes[t].c_str(),
                                           ("Pass-" + std::to_string(t) + "!x").c_str(), 8),
                  0);
    }
}

}  // namespace
}  // namespace sk
