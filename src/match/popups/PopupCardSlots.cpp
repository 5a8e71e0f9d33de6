/*
 * Pairs a popup's card sprites with its row of images by index.
 */
#include "match/popups/PopupCardSlots.h"

#include <string>

#include "base/Log.h"

namespace Zanpo::UI::Popup {

void FillCardSlots(const std::vector<Runtime::Ref<Runtime::Image>>& images,
                   const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites, std::string_view popupName) {
    // Only reported, not refused: 3 sprites for 4 images still fill images 0 to 2, and image 3 is
    // switched off.
    if (sprites.size() < images.size()) {
        DEZoveDaz::Util::Log::Error(std::string(popupName) + ": " + std::to_string(sprites.size()) +
                                    " card sprites for " + std::to_string(images.size()) +
                                    " card images; the rest stay empty");
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        Runtime::Image* image = images[i].Get();
        if (image == nullptr) {
            continue;
        }
        std::shared_ptr<Runtime::Sprite> sprite = i < sprites.size() ? sprites[i] : nullptr;
        // The test has to come before the next line, which moves the sprite away and leaves the
        // pointer null.
        image->SetEnabled(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
}

}  // namespace Zanpo::UI::Popup
