/*
 * Builds small PNG files in memory without an image or compression library. EncodePng lays the
 * pixels out as unfiltered rows, wraps them in a zlib stream of stored blocks and frames the
 * result as chunks; MakePng feeds it a single colour. PngHeaderOnly stops after the header chunk,
 * so a test can claim huge dimensions without allocating any pixels.
 */
#include "platform/web/TestPng.h"

#include <algorithm>
#include <array>
#include <string>

namespace WebTest {

namespace {

// Returns the running CRC-32 without its final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xFFFFFFFFu) {
    // Built once, on the first call: entry n is what eight shift steps make of byte n, so the loop
    // below handles a whole byte per lookup.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

// PNG integers and the Adler-32 are stored with the highest byte first: 13 becomes 00 00 00 0D.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The length written above counts the data only, while the CRC covers type and data; `start`
    // therefore lies after the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

std::vector<std::uint8_t> Signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

std::vector<std::uint8_t> Header(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    return ihdr;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Rgba>& pixels) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            // `pixels` must hold at least width * height entries in row order, as the index is not
            // checked.
            const Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // zlib: stored deflate blocks of at most 65535 bytes, then the Adler-32 of the raw bytes.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so even an empty picture gets the final block that deflate requires.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Length and its complement go low byte first: 5 bytes give 05 00 FA FF.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // One opaque black pixel gives the raw bytes 0 0 0 0 255, so a ends at 256, b at 260, and the
    // sum is 01 04 01 00.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out = Signature();
    Chunk(out, "IHDR", Header(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> MakePng(int width, int height, Rgba colour) {
    return EncodePng(width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, colour));
}

std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = Signature();
    Chunk(out, "IHDR", Header(width, height));
    return out;
}

}  // namespace WebTest
