#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Platform::Web {

// Makes pictures from downloaded bytes. The engine core draws nothing itself, so the drawing layer
// installs the real decoder (Platform::Web::Sdl::InstallPngDecoder); without one every picture fails
// with a clear reason. Main thread only.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // A sprite of the picture's pixels at its own size, or nullptr with the reason.
    virtual std::shared_ptr<Runtime::Sprite> Decode(const std::vector<std::uint8_t>& bytes,
                                                    const std::string& name, std::string* error) = 0;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG's header gives, or nothing when the bytes are no PNG.
bool ReadPngSize(const std::vector<std::uint8_t>& bytes, PictureSize& size);

struct ImageDecoding {
    // Pictures wider or taller than this are refused before they are decoded (a downloaded header may
    // claim any size).
    static constexpr int kMaxSide = 4096;

    static ImageDecoder* Installed();
    // nullptr removes it. The caller keeps the decoder alive while it is installed.
    static void Install(ImageDecoder* decoder);
    // Checks the bytes (a PNG no larger than kMaxSide each way), then decodes them with the installed
    // decoder; nullptr with the reason otherwise.
    static std::shared_ptr<Runtime::Sprite> Decode(const std::vector<std::uint8_t>& bytes,
                                                   const std::string& name, std::string* error);
};

// Installs a decoder for the lifetime of the object (tests).
class ScopedImageDecoder {
public:
    explicit ScopedImageDecoder(ImageDecoder& decoder);
    ~ScopedImageDecoder();
    ScopedImageDecoder(const ScopedImageDecoder&) = delete;
    ScopedImageDecoder& operator=(const ScopedImageDecoder&) = delete;

private:
    ImageDecoder* previous_;
};

}  // namespace Platform::Web
