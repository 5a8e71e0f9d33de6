#include "services/crosspromotion/CrossVideo.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "services/crosspromotion/CrossPromotionViewKit.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

using DEZoveDaz::Util::Log;
using Util::NewCrossPromotionUtil;

void CrossVideo::BindResources(std::shared_ptr<VideoModel> videoModel, bool videoShowNow) {
    SetCanavsGroup(false);
    if (!videoModel) {
        return;
    }
    _model = std::move(videoModel);
    if (_videoPlayer) {
        _videoPlayer->SetUrl(_model->videoPath);
        _videoPlayer->Prepare();
    }
    if (_closeImage) {
        _closeImage->SetSprite(NewCrossPromotionUtil::GetBtnCloseSprite());
    }
    if (appNameText) {
        appNameText->SetText(_model->appName);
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
    SetCanavsGroup(false);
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

void CrossVideo::ShowAndPlay() {
    SetCanavsGroup(true);
    if (_rawImage) {
        _rawImage->SetSprite(_videoPlayer->texture());
    }
    _videoPlayer->Play();
    ViewKit::StartPulse(_playButtonImage ? &_playButtonImage->transform() : nullptr);
}

void CrossVideo::SetCanavsGroup(bool isActive) {
    if (!_group) {
        return;
    }
    _group->SetAlpha(isActive ? 1.0f : 0.0f);
    _group->SetInteractable(isActive);
    _group->SetBlocksRaycasts(isActive);
}

void CrossVideo::OnPressedCrossVideo() {
    if (!IsCanShow()) {
        return;
    }
    Log::Debug("andLink: " + _model->andLink);
    NewCrossPromotionUtil::OpenAppPage(_model->andLink, _model->iosLink);
}

void CrossVideo::OnPressedCloseButton() {
    ViewKit::StopPulse(_playButtonImage ? &_playButtonImage->transform() : nullptr);
    if (_videoPlayer) {
        _videoPlayer->Pause();
    }
    SetCanavsGroup(false);
}

bool CrossVideo::IsActive() const {
    return _group && _group->alpha() > 0.0f;
}

}  // namespace NewCrossPromotion
