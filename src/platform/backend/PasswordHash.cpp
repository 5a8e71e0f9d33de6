/*
 * Hashes passwords and keys with libcrypto and turns them into text that can be stored. MakeRecord
 * draws a salt, runs PBKDF2 and joins scheme, iterations, salt and hash with '$'; Verify splits
 * such a record, repeats the computation with the record's own salt and count, and compares. A
 * libcrypto failure throws, while a malformed record just makes Verify return false.
 */
#include "platform/backend/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "base/TextUtil.h"

namespace Platform::PasswordHash {

namespace {

// The view points into the digest, which must outlive it.
std::string_view AsText(const Digest& d) {
    return {reinterpret_cast<const char*>(d.data()), d.size()};
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// libcrypto fails only when it cannot allocate or its provider is missing: nothing to go on from.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("libcrypto: ") + what + " failed");
}

constexpr std::string_view kScheme = "pbkdf2-sha256";

}  // namespace

Digest Sha256(std::string_view data) {
    Digest out{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != out.size()) {
        Fail("SHA-256");
    }
    return out;
}

Digest HmacSha256(std::string_view key, std::string_view message) {
    Digest out{};
    unsigned int size = 0;
    // An empty key still needs a pointer that is not null.
    static const unsigned char kNoKey = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &kNoKey : Bytes(key), static_cast<int>(key.size()), Bytes(message),
             message.size(), out.data(), &size) == nullptr ||
        size != out.size()) {
        Fail("HMAC-SHA-256");
    }
    return out;
}

Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations) {
    Digest out{};
    // libcrypto takes the count as an int, so anything above INT32_MAX would turn negative in the
    // cast; zero is refused too. Both end in the exception.
    if (iterations == 0 || iterations > static_cast<std::uint32_t>(INT32_MAX) ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1) {
        Fail("PBKDF2-HMAC-SHA-256");
    }
    return out;
}

std::string ToHex(std::string_view bytes) {
    return DEZoveDaz::Util::TextUtil::HexEncode(bytes, DEZoveDaz::Util::TextUtil::HexLetters::Lower);
}

std::string ToHex(const Digest& digest) {
    return ToHex(AsText(digest));
}

std::optional<std::string> FromHex(std::string_view hex) {
    return DEZoveDaz::Util::TextUtil::HexDecode(hex, DEZoveDaz::Util::TextUtil::HexLetters::Lower);
}

std::string RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        Fail("the random source");
    }
    return out;
}

std::string MakeRecord(std::string_view password, std::uint32_t iterations) {
    // Zero is raised to 1 because Pbkdf2Sha256 would throw on it.
    if (iterations == 0) {
        iterations = 1;
    }
    // The new salt makes two records of the same password differ. With 10000 iterations a record
    // has 13 + 1 + 5 + 1 + 32 + 1 + 64 = 117 characters.
    const std::string salt = RandomBytes(16);
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" +
           ToHex(Pbkdf2Sha256(password, salt, iterations));
}

bool Verify(std::string_view password, std::string_view record) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one past the end to close the last part: "a$b" gives "a" at i = 1 and "b" at i
    // = 3. A '$' at the end yields an empty last part.
    for (std::size_t i = 0; i <= record.size(); ++i) {
        if (i == record.size() || record[i] == '$') {
            parts.push_back(record.substr(start, i - start));
            start = i + 1;
        }
    }
    // Seven digits allow at most 9999999, so the sum below cannot overflow 32 bits and a record
    // cannot demand an unbounded amount of work.
    if (parts.size() != 4 || parts[0] != kScheme || parts[1].empty() || parts[1].size() > 7) {
        return false;
    }
    std::uint32_t iterations = 0;
    for (char c : parts[1]) {
        if (c < '0' || c > '9') {
            return false;
        }
        iterations = iterations * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // The count and the salt come from the record, so older passwords still match after the
    // configured iterations change.
    const std::optional<std::string> salt = FromHex(parts[2]);
    const std::optional<std::string> expected = FromHex(parts[3]);
    // The length must be exactly 32, since the comparison reads that many bytes from `expected`.
    if (iterations == 0 || !salt || !expected || expected->size() != 32) {
        return false;
    }
    const Digest actual = Pbkdf2Sha256(password, *salt, iterations);
    return CRYPTO_memcmp(actual.data(), expected->data(), actual.size()) == 0;
}

}  // namespace Platform::PasswordHash
