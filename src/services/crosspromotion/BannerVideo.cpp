/*
 * Starts a small promotion video once its model is bound, provided the caller asks for it at once.
 */
#include "services/crosspromotion/BannerVideo.h"

namespace NewCrossPromotion {

void BannerVideo::BindResources(std::shared_ptr<BannerVideoModel> bannerVideoModel, bool videoShowNow) {
    if (BindVideo(std::move(bannerVideoModel)) && videoShowNow) {
        StartRoutine(PlayVideo(true));
    }
}

Runtime::Routine BannerVideo::PlayVideo(bool isShowNow) {
    // Hiding comes first, so a view that cannot show ends up hidden.
    SetCanavsGroup(false);
    if (!IsCanShow() || !_videoPlayer) {
        co_return;
    }
    co_await ShowWhenPrepared(isShowNow);
}

}  // namespace NewCrossPromotion
