/*
 * Checks hashing, Base64, random values, identifiers and password hashes through their public
 * calls. Deterministic functions are compared with fixed known answers. Random ones are checked
 * for length, alphabet and the fact that two results differ. The last test runs hashing and token
 * creation from several threads together.
 */
#include "platform/base/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace sk {
namespace {

// The inputs cover the empty message, a short one, 56 bytes (where the padding no longer fits into
// the same 64-byte block) and a million bytes spread over many blocks.
TEST(CryptoTest, Sha256KnownAnswers) {
    const struct {
        std::string text;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Sha256Hex(c.text), c.hex) << c.text.substr(0, 20);
    }
    const Bytes bytes{'a', 'b', 'c'};
    EXPECT_EQ(Crypto::Sha256(bytes), Crypto::Sha256("abc"));
}

TEST(CryptoTest, Base64KnownAnswers) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // Encodes and decodes the same pair; lengths 0 to 6 pass through the three padding cases
    // twice.
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(std::string_view(c.plain)), c.encoded);
        std::string back;
        ASSERT_TRUE(Crypto::Base64DecodeText(c.encoded, back)) << c.encoded;
        EXPECT_EQ(back, c.plain);
    }
    // These bytes are chosen because their groups have the values 62 and 63, which produce '+' and
    // '/'.
    const Bytes high{0xFB, 0xFF};
    EXPECT_EQ(Crypto::Base64Encode(high), "+/8=");
    Bytes decoded;
    ASSERT_TRUE(Crypto::Base64Decode("+/8=", decoded));
    EXPECT_EQ(decoded, high);
    // Line breaks inside the text are skipped by the decoder, not rejected.
    ASSERT_TRUE(Crypto::Base64Decode("Zm9v\r\nYmFy", decoded));
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "foobar");
}

TEST(CryptoTest, Base64RejectsMalformedText) {
    // Covers absent or short padding, a foreign character, text after the padding, the URL-style
    // alphabet, a lone character and padding alone.
    const char* bad[] = {"Zg", "Zm9v!", "Zm9vYg==extra", "-_8=", "Zg=", "Z", "===="};
    for (const char* text : bad) {
        // The output is filled beforehand to show that a failed decode leaves the caller's buffer
        // untouched.
        Bytes out{1, 2, 3};
        EXPECT_FALSE(Crypto::Base64Decode(text, out)) << text;
        EXPECT_EQ(out, (Bytes{1, 2, 3})) << text;
    }
}

TEST(CryptoTest, RandomValues) {
    const Bytes a = Crypto::RandomBytes(16);
    const Bytes b = Crypto::RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    // Two 16-byte results could match by chance, but the odds are negligible.
    EXPECT_NE(a, b);
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    const std::string token = Crypto::RandomToken(32);
    // 32 bytes are 256 bits; at 6 bits per character that takes 43 characters without padding.
    EXPECT_EQ(token.size(), 43u);
    EXPECT_EQ(
        token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    EXPECT_NE(token, Crypto::RandomToken(32));
}

TEST(CryptoTest, GuidsHaveTheStandardTextForm) {
    const std::string a = Crypto::NewGuid();
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(a[i], '-') << a;
        } else {
            EXPECT_NE(std::string("0123456789abcdef").find(a[i]), std::string::npos) << a;
        }
    }
    // Index 14 holds the version digit, 4 for random identifiers, and index 19 holds the variant,
    // whose top two bits leave only 8, 9, a or b.
    EXPECT_EQ(a[14], '4') << a;
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos) << a;
    EXPECT_NE(a, Crypto::NewGuid());
}

TEST(CryptoTest, CheckValueIsBase64OfTheDigest) {
    // Known digest of "abc" in the padded standard alphabet.
    EXPECT_EQ(Crypto::Base64Encode(Crypto::Sha256("abc")),
              "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

TEST(CryptoTest, ConstantTimeEquals) {
    EXPECT_TRUE(Crypto::ConstantTimeEquals("secret", "secret"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("secret", "secreT"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("secret", "secret2"));
    EXPECT_TRUE(Crypto::ConstantTimeEquals("", ""));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("", "a"));
}

TEST(CryptoTest, PasswordHashes) {
    const std::string hash = Crypto::HashPassword("correct horse");
    ASSERT_FALSE(hash.empty());
    EXPECT_EQ(hash.find("correct horse"), std::string::npos);
    EXPECT_TRUE(Crypto::VerifyPassword(hash, "correct horse"));
    // The trailing space matters: passwords are not trimmed before they are compared.
    EXPECT_FALSE(Crypto::VerifyPassword(hash, "correct horse "));
    // A malformed or empty stored hash must give a plain false.
    EXPECT_FALSE(Crypto::VerifyPassword("not a hash", "correct horse"));
    EXPECT_FALSE(Crypto::VerifyPassword("", ""));
    EXPECT_NE(Crypto::HashPassword("correct horse"), hash);  // salted
}

TEST(CryptoTest, UsableFromManyThreadsAtOnce) {
    // Sized before the threads start, so each thread writes to its own element and the vector does
    // not reallocate. Results are read only after the joins.
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            std::string last;
            for (int k = 0; k < 50; ++k) {
                last = Crypto::Sha256Hex("abc") + Crypto::RandomToken(4);
            }
            // The first 64 characters are the hex digest; the random token behind it is cut off so
            // the result can be compared.
            results[i] = last.substr(0, 64);
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::string& r : results) {
        EXPECT_EQ(r, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    }
}

}  // namespace
}  // namespace sk
