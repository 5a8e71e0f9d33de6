#pragma once

#include <memory>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/video/VideoPlayer.h"
#include "services/crosspromotion/CrossPromoModels.h"
#include "services/crosspromotion/PromotionView.h"

namespace NewCrossPromotion {

// A promoted app's saved video with the app's name, shown and hidden by its canvas group (M is
// VideoModel or BannerVideoModel). The player prepares the video when a model is bound; the video is
// drawn on the raw image while it plays.
template <class M>
class PromotionVideoView : public PromotionView<M> {
public:
    Runtime::Ref<Runtime::Image> _rawImage;  // shows the player's texture
    Runtime::Ref<Platform::Video::VideoPlayer> _videoPlayer;
    Runtime::Ref<Runtime::CanvasGroup> _group;
    Runtime::Ref<Runtime::Text> appNameText;
    float _waitForSeconds;  // how often PlayVideo looks whether the player is prepared

    // Alpha 1 or 0, interactable and blocking touches on or off together.
    void SetCanavsGroup(bool isActive);
    // Showing: the group's alpha is above 0.
    bool IsActive() const;
    // Hides the view and pauses the video, so showing it again plays on.
    void HideAndPauseVideo();

protected:
    explicit PromotionVideoView(float waitForSeconds) : _waitForSeconds(waitForSeconds) {}

    // Hides the view; then, for a model (none is ignored), keeps it, hands its video to the player to
    // prepare and shows the app's name. False for none.
    bool BindVideo(std::shared_ptr<M> model);
    // Shows and plays the video: at once when it is prepared; with isShowNow once it is (checking
    // every _waitForSeconds, for as long as the view lives), otherwise not at all.
    Runtime::Routine ShowWhenPrepared(bool isShowNow);
    // Shows the group and plays the video on the raw image.
    virtual void ShowAndPlay();
    // Opens the app's page (logging its Android link) when a complete model is held.
    void OnPressedVideo();
};

extern template class PromotionVideoView<VideoModel>;
extern template class PromotionVideoView<BannerVideoModel>;

}  // namespace NewCrossPromotion
