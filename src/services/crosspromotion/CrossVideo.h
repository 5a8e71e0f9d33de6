#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "services/crosspromotion/CrossPromoModels.h"
#include "services/crosspromotion/PromotionVideoView.h"

namespace NewCrossPromotion {

// A full-screen video of a promoted app with its name, a breathing play button and a close button.
// Shown and hidden by its canvas group; closing only pauses the video, so showing it again plays on.
// A press on the video or the play button opens the app's page.
class CrossVideo final : public PromotionVideoView<VideoModel> {
public:
    Runtime::Ref<Runtime::Image> _closeImage;
    Runtime::Ref<Runtime::Image> _playButtonImage;

    CrossVideo() : PromotionVideoView(0.1f) {}

    void BindResources(std::shared_ptr<VideoModel> videoModel, bool videoShowNow);
    // Shows and plays the video: at once when it is prepared; with isShowNow once it is (checking
    // every _waitForSeconds, for as long as the view lives), otherwise not at all.
    Runtime::Routine PlayVideo(bool isShowNow);
    void OnPressedCrossVideo() { OnPressedVideo(); }
    void OnPressedCloseButton();

private:
    void ShowAndPlay() override;
};

}  // namespace NewCrossPromotion
