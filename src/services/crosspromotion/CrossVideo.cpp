/*
 * Dresses the full-screen video view from a finished model and runs its showing, playing and
 * closing on top of the base view's video routines.
 */
#include "services/crosspromotion/CrossVideo.h"

#include "services/crosspromotion/CrossPromotionViewKit.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

using Util::NewCrossPromotionUtil;

void CrossVideo::BindResources(std::shared_ptr<VideoModel> videoModel, bool videoShowNow) {
    if (!BindVideo(std::move(videoModel))) {
        return;
    }
    if (_closeImage) {
        _closeImage->SetSprite(NewCrossPromotionUtil::GetBtnCloseSprite());
    }
    ViewKit::ApplyPlayColor(_playButtonImage.Get(), _model->playColorCode);
    if (videoShowNow) {
        StartRoutine(PlayVideo(true));
    }
}

Runtime::Routine CrossVideo::PlayVideo(bool isShowNow) {
    if (!IsCanShow() || !_videoPlayer) {
        co_return;
    }
    // The group is switched off before the wait, so nothing of the view shows until the video is
    // prepared.
    SetCanavsGroup(false);
    co_await ShowWhenPrepared(isShowNow);
}

void CrossVideo::ShowAndPlay() {
    PromotionVideoView::ShowAndPlay();
    ViewKit::StartPulse(_playButtonImage ? &_playButtonImage->transform() : nullptr);
}

void CrossVideo::OnPressedCloseButton() {
    // Ends the pulse that ShowAndPlay started on the same transform.
    ViewKit::StopPulse(_playButtonImage ? &_playButtonImage->transform() : nullptr);
    HideAndPauseVideo();
}

}  // namespace NewCrossPromotion
