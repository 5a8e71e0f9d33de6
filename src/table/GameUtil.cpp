/*
 * Small helpers that pick a card's sprite, load one by path, show it on an image and fit a text to
 * a width.
 */
#include "table/GameUtil.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "table/CardSpriteManager.h"

namespace Zanpo::Util::GameUtil {

std::shared_ptr<Runtime::Sprite> GetHwatooSprite(const Zanpo::Ingame::Engine::ZanpoCard& card) {
    using Zanpo::Ingame::Client::CardSpriteManager;
    if (card.IsBonusCard()) {
        return CardSpriteManager::GetJokerSprite(card.position);
    }
    // Number 3 with position 2 gives face 3 * 4 + 2 = 14. Bonus cards have left above, as this
    // formula does not apply to them.
    return CardSpriteManager::GetCardSprite(card.number * 4 + card.position);
}

std::shared_ptr<Runtime::Sprite> LoadSprite(std::string_view path) {
    if (path.empty() || Runtime::World::CurrentOrNull() == nullptr) {
        return nullptr;
    }
    return Runtime::Resources::Load<Runtime::Sprite>(path);
}

void ShowSprite(Runtime::Image& image, std::shared_ptr<Runtime::Sprite> sprite) {
    // Read before the move below, after which the pointer may be empty.
    const bool has = sprite != nullptr;
    image.SetSprite(std::move(sprite));
    if (has) {
        image.SetNativeSize();
    }
    image.SetEnabled(has);
}

void SetFitterWidth(Runtime::ContentSizeFitter& fitter, Runtime::Text& targetText, float targetWidth,
                    std::pair<float, float> sizeMinMax) {
    fitter.SetLayoutHorizontal();
    const Runtime::RectTransform* rect = targetText.rectTransform();
    if (rect == nullptr)
        return;
    // An empty text has no width: the largest scale, as the division gives.
    const float width = rect->GetRect().width;
    // With a target of 200 and limits 0.5 to 1, a width of 250 gives 0.8, while 500 gives 0.4 and
    // is held at 0.5.
    const float scale =
        width > 0 ? std::clamp(targetWidth / width, sizeMinMax.first, sizeMinMax.second) : sizeMinMax.second;
    targetText.transform().SetLocalScale({scale, scale, scale});
}

}  // namespace Zanpo::Util::GameUtil
