/*
 * Binds a promotion model to a video player and reveals the picture only after the player has
 * prepared it. BindVideo hides the group and starts preparing; ShowWhenPrepared then waits or
 * gives up, and on success ends in ShowAndPlay.
 */
#include "services/crosspromotion/PromotionVideoView.h"

#include <string>

#include "base/Log.h"

namespace NewCrossPromotion {

using DEZoveDaz::Util::Log;

template <class M>
void PromotionVideoView<M>::SetCanavsGroup(bool isActive) {
    if (!_group) {
        return;
    }
    _group->SetAlpha(isActive ? 1.0f : 0.0f);
    _group->SetInteractable(isActive);
    _group->SetBlocksRaycasts(isActive);
}

template <class M>
bool PromotionVideoView<M>::IsActive() const {
    return _group && _group->alpha() > 0.0f;
}

template <class M>
void PromotionVideoView<M>::HideAndPauseVideo() {
    SetCanavsGroup(false);
    if (_videoPlayer) {
        _videoPlayer->Pause();
    }
}

template <class M>
bool PromotionVideoView<M>::BindVideo(std::shared_ptr<M> model) {
    // Hiding comes before the model check, so a failed bind also leaves the view hidden, with the
    // earlier model still held.
    SetCanavsGroup(false);
    if (!model) {
        return false;
    }
    this->_model = std::move(model);
    if (_videoPlayer) {
        _videoPlayer->SetUrl(this->_model->videoPath);
        _videoPlayer->Prepare();
    }
    if (appNameText) {
        appNameText->SetText(this->_model->appName);
    }
    return true;
}

template <class M>
Runtime::Routine PromotionVideoView<M>::ShowWhenPrepared(bool isShowNow) {
    if (!isShowNow) {
        if (_videoPlayer->isPrepared()) {
            ShowAndPlay();
        }
        co_return;
    }
    // Looks first and waits after: with _waitForSeconds at 0.5, a video ready after 1.2 s shows at
    // the look at 1.5 s.
    while (!_videoPlayer->isPrepared()) {
        Log::Debug(std::string("IS PREARED: ") + (_videoPlayer->isPrepared() ? "true" : "false"));
        co_await Runtime::WaitSeconds(_waitForSeconds);
    }
    ShowAndPlay();
}

template <class M>
void PromotionVideoView<M>::ShowAndPlay() {
    SetCanavsGroup(true);
    if (_rawImage) {
        _rawImage->SetSprite(_videoPlayer->texture());
    }
    _videoPlayer->Play();
}

template <class M>
void PromotionVideoView<M>::OnPressedVideo() {
    if (!this->IsCanShow()) {
        return;
    }
    Log::Debug("andLink: " + this->_model->andLink);
    this->OpenAppPage();
}

// The member bodies live in this .cpp, so another model type needs its line here and an extern
// declaration in the header.
template class PromotionVideoView<VideoModel>;
template class PromotionVideoView<BannerVideoModel>;

}  // namespace NewCrossPromotion
