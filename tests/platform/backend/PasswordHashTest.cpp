// The hashes of the local backend: SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 against the published
// test vectors, and the stored password form, whose records written before stay valid.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backend/PasswordHash.h"

namespace {

namespace PH = Platform::PasswordHash;

// Each digest is compared as lowercase hex, so a mismatch prints readable text instead of raw
// bytes. The inputs cover an empty message, one that fits a single 64-byte block, a 56-byte one
// whose padding spills into a second block, and a million bytes that need many blocks.
TEST(PasswordHashTest, Sha256AndHmacMatchThePublishedVectors) {
    // clang-format off
    const struct { std::string data; std::string hex; } sha[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The keys lie on both sides of the 64-byte block of SHA-256: 20 and 4 bytes are padded up to
    // the block, while 131 bytes are more than a block and must be hashed down first.
    const struct { std::string key; std::string data; std::string hex; } hmac[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    // clang-format on
    for (const auto& c : sha) {
        // Only the first 20 characters label a failure, since the last case would otherwise print
        // a million letters.
        EXPECT_EQ(PH::ToHex(PH::Sha256(c.data)), c.hex) << c.data.substr(0, 20);
    }
    for (const auto& c : hmac) {
        EXPECT_EQ(PH::ToHex(PH::HmacSha256(c.key, c.data)), c.hex) << c.data;
    }
}

TEST(PasswordHashTest, Pbkdf2MatchesThePublishedVectors) {
    // clang-format off
    const struct { std::string password; std::string salt; std::uint32_t iterations; std::string hex; } cases[] = {
        {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each expected text has 64 hex digits, so the derived key is 32 bytes long. One iteration
        // checks the first HMAC round alone, and two already need the chaining of rounds.
        EXPECT_EQ(PH::ToHex(PH::Pbkdf2Sha256(c.password, c.salt, c.iterations)), c.hex)
            << c.password << " " << c.iterations;
    }
}

TEST(PasswordHashTest, ARecordVerifiesItsPasswordOnlyAndEachHasItsOwnSalt) {
    const std::string record = PH::MakeRecord("화투-guest 1!", 50);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(record.rfind("pbkdf2-sha256$50$", 0), 0u) << record;
    // The prefix has 17 characters, the salt 32 hex digits, the separator 1 and the hash 64, which
    // makes 114 in all.
    EXPECT_EQ(record.size(), std::string("pbkdf2-sha256$50$").size() + 32 + 1 + 64) << record;
    EXPECT_TRUE(PH::Verify("화투-guest 1!", record));
    EXPECT_FALSE(PH::Verify("화투-guest 1?", record));
    EXPECT_FALSE(PH::Verify("", record));
    // The same password and iteration count go in four times, so only the salt can make the
    // records differ. The set would merge equal ones and end up smaller than four.
    std::set<std::string> records;
    for (int i = 0; i < 4; ++i) {
        records.insert(PH::MakeRecord("same", 2));
    }
    EXPECT_EQ(records.size(), 4u);
}

TEST(PasswordHashTest, ARecordStoredBeforeStillVerifies) {
    // Written by the backend's first hashing code, before it stood on libcrypto.
    const std::string stored =
        "pbkdf2-sha256$1000$24bd5c19180b8ba724e192857dbc4e5a$"
        "f186dcbfa726e2f5a3fa17303d6d224a5817bc52a53fd8892f80960fac4372f1";
    // The iteration count and the salt are taken from the record itself, so a change of the count
    // used for new records must not affect the old ones.
    EXPECT_TRUE(PH::Verify("화투-guest 1!", stored));
    EXPECT_FALSE(PH::Verify("화투-guest 1", stored));
}

TEST(PasswordHashTest, MalformedRecordsVerifyNothing) {
    const std::string good = PH::MakeRecord("pw", 3);
    // The salt starts right after the 16 characters of the prefix and is 32 hex digits long.
    const std::string salt = good.substr(std::string("pbkdf2-sha256$3$").size(), 32);
    const std::string hash = good.substr(good.rfind('$') + 1);
    // Apart from the first two, each case alters one part of a valid record and keeps the rest:
    // the algorithm name, the iteration count, the length of the hash, the digits of the salt or
    // the number of fields.
    const std::string cases[] = {
        "",
        "pw",
        "pbkdf2-sha1$3$" + salt + "$" + hash,
        "pbkdf2-sha256$0$" + salt + "$" + hash,
        "pbkdf2-sha256$$" + salt + "$" + hash,
        "pbkdf2-sha256$-3$" + salt + "$" + hash,
        "pbkdf2-sha256$12345678$" + salt + "$" + hash,
        "pbkdf2-sha256$3$" + salt + "$" + hash.substr(2),
        "pbkdf2-sha256$3$" + salt + "$" + hash + "00",
        "pbkdf2-sha256$3$zz" + salt.substr(2) + "$" + hash,
        "pbkdf2-sha256$3$" + salt + "$" + hash + "$",
    };
    // Without this check the loop below would also pass if Verify refused every record.
    ASSERT_TRUE(PH::Verify("pw", good));
    for (const std::string& record : cases) {
        EXPECT_FALSE(PH::Verify("pw", record)) << record;
    }
}

TEST(PasswordHashTest, RandomBytesAreAsManyAsAskedAndDiffer) {
    EXPECT_EQ(PH::RandomBytes(0).size(), 0u);
    EXPECT_EQ(PH::RandomBytes(37).size(), 37u);
    // Two draws of 32 bytes agree by chance with a probability of 1 in 2^256, so equality means a
    // generator that repeats itself.
    EXPECT_NE(PH::RandomBytes(32), PH::RandomBytes(32));
    // The length 3 is given because the text starts with a zero byte, where a plain C string would
    // end. The bytes pass through hex as 00ff10 and must come back whole.
    EXPECT_EQ(PH::FromHex(PH::ToHex(std::string("\x00\xff\x10", 3))), std::string("\x00\xff\x10", 3));
    EXPECT_FALSE(PH::FromHex("0g"));
}

}  // namespace
