#include "services/crosspromotion/BannerVideo.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

using DEZoveDaz::Util::Log;
using Util::NewCrossPromotionUtil;

void BannerVideo::BindResources(std::shared_ptr<BannerVideoModel> bannerVideoModel, bool videoShowNow) {
    SetCanavsGroup(false);
    if (!bannerVideoModel) {
        return;
    }
    _model = std::move(bannerVideoModel);
    if (_videoPlayer) {
        _videoPlayer->SetUrl(_model->videoPath);
        _videoPlayer->Prepare();
    }
    if (appNameText) {
        appNameText->SetText(_model->appName);
    }
    if (videoShowNow) {
        StartRoutine(PlayVideo(true));
    }
}

Runtime::Routine BannerVideo::PlayVideo(bool isShowNow) {
    SetCanavsGroup(false);
    if (!IsCanShow() || !_videoPlayer) {
        co_return;
    }
    if (!isShowNow) {
        if (_videoPlayer->isPrepared()) {
            ShowAndPlay();
        }
        co_return;
    }
    while (!_videoPlayer->isPrepared()) {
        Log::Debug(std::string("IS PREARED: ") + (_videoPlayer->isPrepared() ? "true" : "false"));
        co_await Runtime::WaitSeconds(_waitForSeconds);
    }
    ShowAndPlay();
}

void BannerVideo::ShowAndPlay() {
    SetCanavsGroup(true);
    if (_rawImage) {
        _rawImage->SetSprite(_videoPlayer->texture());
    }
    _videoPlayer->Play();
}

void BannerVideo::ShowBefore() {
    SetCanavsGroup(false);
}

void BannerVideo::SetCanavsGroup(bool isActive) {
    if (!_group) {
        return;
    }
    _group->SetAlpha(isActive ? 1.0f : 0.0f);
    _group->SetInteractable(isActive);
    _group->SetBlocksRaycasts(isActive);
}

void BannerVideo::OnPressedBannerVideo() {
    if (!IsCanShow()) {
        return;
    }
    Log::Debug("andLink: " + _model->andLink);
    NewCrossPromotionUtil::OpenAppPage(_model->andLink, _model->iosLink);
}

void BannerVideo::HideAndPauseVideo() {
    SetCanavsGroup(false);
    if (_videoPlayer) {
        _videoPlayer->Pause();
    }
}

}  // namespace NewCrossPromotion
