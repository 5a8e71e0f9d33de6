#pragma once

#include <memory>

#include "engine/Routine.h"
#include "services/crosspromotion/CrossPromoModels.h"
#include "services/crosspromotion/PromotionVideoView.h"

namespace NewCrossPromotion {

// A small video of a promoted app with its name, shown and hidden by its canvas group; a press opens
// the app's page.
class BannerVideo final : public PromotionVideoView<BannerVideoModel> {
public:
    BannerVideo() : PromotionVideoView(1.0f) {}

    void BindResources(std::shared_ptr<BannerVideoModel> bannerVideoModel, bool videoShowNow);
    // Hides the view, then shows and plays the video as CrossVideo::PlayVideo does.
    Runtime::Routine PlayVideo(bool isShowNow);
    void ShowBefore() { SetCanavsGroup(false); }
    void OnPressedBannerVideo() { OnPressedVideo(); }
};

}  // namespace NewCrossPromotion
