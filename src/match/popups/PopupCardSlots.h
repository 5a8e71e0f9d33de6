#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

namespace Zanpo::UI::Popup {

// Shows sprite i in image i for every image of a popup's card row. The callers pass a sprite per image;
// an image left without one (a short list, or a missing sprite) is switched off and the short list is
// logged, so a popup never shows a blank card. Sprites beyond the images are not shown.
void FillCardSlots(const std::vector<Runtime::Ref<Runtime::Image>>& images,
                   const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites, std::string_view popupName);

}  // namespace Zanpo::UI::Popup
