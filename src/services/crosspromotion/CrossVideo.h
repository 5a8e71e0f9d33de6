#pragma once

#include <memory>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/video/VideoPlayer.h"
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion {

// A full-screen video of a promoted app with its name, a breathing play button and a close button.
// Shown and hidden by its canvas group; closing only pauses the video, so showing it again plays on.
// A press on the video or the play button opens the app's page.
class CrossVideo final : public Runtime::Component {
public:
    Runtime::Ref<Runtime::Image> _rawImage;  // shows the player's texture
    Runtime::Ref<Runtime::Image> _closeImage;
    Runtime::Ref<Runtime::Image> _playButtonImage;
    Runtime::Ref<Platform::Video::VideoPlayer> _videoPlayer;
    Runtime::Ref<Runtime::CanvasGroup> _group;
    Runtime::Ref<Runtime::Text> appNameText;
    float _waitForSeconds = 0.1f;  // how often PlayVideo looks whether the player is prepared

    bool IsCanShow() const { return _model && _model->IsDownDone(); }
    const std::shared_ptr<VideoModel>& Model() const { return _model; }

    void BindResources(std::shared_ptr<VideoModel> videoModel, bool videoShowNow);
    // Shows and plays the video: at once when it is prepared; with isShowNow once it is (checking
    // every _waitForSeconds, for as long as the view lives), otherwise not at all.
    Runtime::Routine PlayVideo(bool isShowNow);
    // Alpha 1 or 0, interactable and blocking touches on or off together.
    void SetCanavsGroup(bool isActive);
    void OnPressedCrossVideo();
    void OnPressedCloseButton();
    // Showing: the group's alpha is above 0.
    bool IsActive() const;

private:
    void ShowAndPlay();

    std::shared_ptr<VideoModel> _model;
};

}  // namespace NewCrossPromotion
