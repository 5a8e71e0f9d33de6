#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the local backend keeps secrets: never in the clear. Passwords are stored as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" (PBKDF2 with HMAC-SHA-256, a random 16-byte salt,
// 32 bytes); the device's guest key, a random 32-byte value, as its SHA-256. The hashes and the random
// bytes come from OpenSSL's libcrypto.
namespace Platform::PasswordHash {

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::string_view data);
Digest HmacSha256(std::string_view key, std::string_view message);
// One 32-byte block of PBKDF2-HMAC-SHA-256.
Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations);

std::string ToHex(std::string_view bytes);
std::string ToHex(const Digest& digest);
std::optional<std::string> FromHex(std::string_view hex);

// Random bytes from the system's source (not the game's random streams), as many as asked.
std::string RandomBytes(std::size_t count);

// The stored form of a password, with a fresh salt.
std::string MakeRecord(std::string_view password, std::uint32_t iterations);
// The password matches the stored form (compared in constant time); false for a malformed record.
bool Verify(std::string_view password, std::string_view record);

}  // namespace Platform::PasswordHash
