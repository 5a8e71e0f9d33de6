#pragma once

#include "platform/web/ImageDecoder.h"

namespace Platform::Web::Sdl {

// Decodes PNG bytes with SDL_image into a sprite the UI renderer draws (other formats are refused).
class SdlPngDecoder final : public ImageDecoder {
public:
    std::shared_ptr<Runtime::Sprite> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                            std::string* error) override;
};

// Installs one process-wide SdlPngDecoder (the program calls it once at start).
void InstallPngDecoder();

}  // namespace Platform::Web::Sdl
