#include "platform/backend/PasswordHash.h"

#include <cstring>
#include <random>
#include <vector>

#include "base/TextUtil.h"

namespace Platform::PasswordHash {

namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::uint32_t Rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

class Sha256State {
public:
    void Update(std::string_view data) {
        for (unsigned char c : data) {
            block_[used_++] = c;
            if (used_ == 64) {
                Compress();
                used_ = 0;
            }
        }
        length_ += data.size();
    }

    Digest Finish() {
        const std::uint64_t bits = length_ * 8;
        block_[used_++] = 0x80;
        if (used_ > 56) {
            while (used_ < 64) {
                block_[used_++] = 0;
            }
            Compress();
            used_ = 0;
        }
        while (used_ < 56) {
            block_[used_++] = 0;
        }
        for (int i = 7; i >= 0; --i) {
            block_[used_++] = static_cast<std::uint8_t>(bits >> (i * 8));
        }
        Compress();
        Digest out{};
        for (int i = 0; i < 8; ++i) {
            for (int b = 0; b < 4; ++b) {
                out[static_cast<std::size_t>(i * 4 + b)] = static_cast<std::uint8_t>(h_[i] >> (24 - b * 8));
            }
        }
        return out;
    }

private:
    void Compress() {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            w[i] = (std::uint32_t{block_[i * 4]} << 24) | (std::uint32_t{block_[i * 4 + 1]} << 16) |
                   (std::uint32_t{block_[i * 4 + 2]} << 8) | std::uint32_t{block_[i * 4 + 3]};
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
            const std::uint32_t ch = (e & f) ^ (~e & g);
            const std::uint32_t t1 = h + s1 + ch + kRound[i] + w[i];
            const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
            const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            const std::uint32_t t2 = s0 + maj;
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
        h_[5] += f;
        h_[6] += g;
        h_[7] += h;
    }

    std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::uint8_t block_[64] = {};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;
};

std::string_view AsText(const Digest& d) {
    return {reinterpret_cast<const char*>(d.data()), d.size()};
}

constexpr std::string_view kScheme = "pbkdf2-sha256";

}  // namespace

Digest Sha256(std::string_view data) {
    Sha256State s;
    s.Update(data);
    return s.Finish();
}

Digest HmacSha256(std::string_view key, std::string_view message) {
    std::string k(key);
    if (k.size() > 64) {
        const Digest d = Sha256(k);
        k.assign(AsText(d));
    }
    k.resize(64, '\0');
    std::string inner(64, '\0');
    std::string outer(64, '\0');
    for (std::size_t i = 0; i < 64; ++i) {
        inner[i] = static_cast<char>(k[i] ^ 0x36);
        outer[i] = static_cast<char>(k[i] ^ 0x5c);
    }
    Sha256State in;
    in.Update(inner);
    in.Update(message);
    const Digest innerDigest = in.Finish();
    Sha256State out;
    out.Update(outer);
    out.Update(AsText(innerDigest));
    return out.Finish();
}

Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations) {
    std::string first(salt);
    first += std::string("\0\0\0\1", 4);
    Digest u = HmacSha256(password, first);
    Digest t = u;
    for (std::uint32_t i = 1; i < iterations; ++i) {
        u = HmacSha256(password, AsText(u));
        for (std::size_t b = 0; b < t.size(); ++b) {
            t[b] ^= u[b];
        }
    }
    return t;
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
    std::random_device device;
    std::string out;
    out.reserve(count);
    while (out.size() < count) {
        const unsigned int v = device();
        for (std::size_t b = 0; b < sizeof v && out.size() < count; ++b) {
            out += static_cast<char>((v >> (b * 8)) & 0xff);
        }
    }
    return out;
}

std::string MakeRecord(std::string_view password, std::uint32_t iterations) {
    if (iterations == 0) {
        iterations = 1;
    }
    const std::string salt = RandomBytes(16);
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" +
           ToHex(Pbkdf2Sha256(password, salt, iterations));
}

bool Verify(std::string_view password, std::string_view record) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= record.size(); ++i) {
        if (i == record.size() || record[i] == '$') {
            parts.push_back(record.substr(start, i - start));
            start = i + 1;
        }
    }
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
    const std::optional<std::string> salt = FromHex(parts[2]);
    const std::optional<std::string> expected = FromHex(parts[3]);
    if (iterations == 0 || !salt || !expected || expected->size() != 32) {
        return false;
    }
    const Digest actual = Pbkdf2Sha256(password, *salt, iterations);
    unsigned char diff = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        diff |= static_cast<unsigned char>(actual[i] ^ static_cast<unsigned char>((*expected)[i]));
    }
    return diff == 0;
}

}  // namespace Platform::PasswordHash
