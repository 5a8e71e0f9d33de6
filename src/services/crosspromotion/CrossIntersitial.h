#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion {

// A full-screen picture of a promoted app with its name, a breathing play button and a close button.
// Shown by activating its object, hidden by deactivating it; a press on the picture or the play button
// opens the app's page.
class CrossIntersitial final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _closeImage;
    Engine::Ref<Engine::Image> _contentImage;
    Engine::Ref<Engine::Transform> _playButtonTrs;
    Engine::Ref<Engine::Text> appNameText;
    Engine::Ref<Engine::Image> playButtonImage;

    // A complete model is held.
    bool IsCanShow() const { return _interModel && _interModel->IsDownDone(); }
    const std::shared_ptr<InterModel>& Model() const { return _interModel; }

    void BindResources(std::shared_ptr<InterModel> curInterModel, bool showImmediately);
    void ShowIntersitial();
    void OnPressedCloseButton();
    void OnPressedInter();

private:
    std::shared_ptr<InterModel> _interModel;
};

}  // namespace NewCrossPromotion
