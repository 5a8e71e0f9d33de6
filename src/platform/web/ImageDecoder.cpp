/*
 * Turns downloaded PNG bytes into sprites by way of a decoder installed from outside.
 * ImageDecoding::Decode reads the size from the header first, so bytes with a wrong signature, a
 * broken header or too large a side are turned away before the decoder sees them. Install and
 * ScopedImageDecoder write the same global pointer, without a lock and without owning what it
 * points to.
 */
#include "platform/web/ImageDecoder.h"

namespace Platform::Web {

namespace {
ImageDecoder* g_decoder = nullptr;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
}  // namespace

bool ReadPngSize(const std::vector<std::uint8_t>& bytes, PictureSize& size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 8 + 8 + 13 + 4) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] != kSignature[i]) {
            return false;
        }
    }
    // The length check above guarantees 33 bytes, and the furthest read here is ihdr[15], byte 23
    // of the buffer.
    const std::uint8_t* ihdr = bytes.data() + 8;
    if (BigEndian32(ihdr) != 13 || ihdr[4] != 'I' || ihdr[5] != 'H' || ihdr[6] != 'D' || ihdr[7] != 'R') {
        return false;
    }
    const std::uint32_t w = BigEndian32(ihdr + 8);
    const std::uint32_t h = BigEndian32(ihdr + 12);
    // PictureSize holds signed ints. A width of 0x80000000 would turn negative in the cast and
    // slip under the kMaxSide test in Decode.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        return false;
    }
    size.width = static_cast<int>(w);
    size.height = static_cast<int>(h);
    return true;
}

ImageDecoder* ImageDecoding::Installed() {
    return g_decoder;
}

void ImageDecoding::Install(ImageDecoder* decoder) {
    g_decoder = decoder;
}

std::shared_ptr<Runtime::Sprite> ImageDecoding::Decode(const std::vector<std::uint8_t>& bytes,
                                                       const std::string& name, std::string* error) {
    PictureSize size;
    if (!ReadPngSize(bytes, size)) {
        if (error != nullptr) {
            *error = "the bytes are no PNG picture";
        }
        return nullptr;
    }
    // The limit is inclusive: 4096 x 4096 goes on to the decoder, 4097 x 1 does not.
    if (size.width > kMaxSide || size.height > kMaxSide) {
        if (error != nullptr) {
            *error = "the picture is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                     " pixels, more than " + std::to_string(kMaxSide) + " each way";
        }
        return nullptr;
    }
    if (g_decoder == nullptr) {
        if (error != nullptr) {
            *error = "no picture decoder is installed";
        }
        return nullptr;
    }
    // The decoder gets a string of its own for the reason, so it can write one even when the
    // caller passed a null error.
    std::string why;
    std::shared_ptr<Runtime::Sprite> sprite = g_decoder->Decode(bytes, name, &why);
    if (sprite == nullptr && error != nullptr) {
        *error = why.empty() ? "the picture could not be decoded" : why;
    }
    return sprite;
}

// previous_ is read before the body overwrites the global, so nested scopes unwind correctly as
// long as they end in reverse order.
ScopedImageDecoder::ScopedImageDecoder(ImageDecoder& decoder) : previous_(g_decoder) {
    g_decoder = &decoder;
}

ScopedImageDecoder::~ScopedImageDecoder() {
    g_decoder = previous_;
}

}  // namespace Platform::Web
