#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "services/crosspromotion/CrossPromoModels.h"
#include "services/crosspromotion/PromotionView.h"

namespace NewCrossPromotion {

// A banner that slides in from the left with a bouncing app icon; a press opens the app's page.
class CrossBanner final : public PromotionView<BannerModel> {
public:
    Runtime::Ref<Runtime::Image> _bannerBg;
    Runtime::Ref<Runtime::Image> _appIcon;

    bool IsIconAnimating() const { return _iconAni.IsRunning(); }

    void BindResources(std::shared_ptr<BannerModel> model);
    // Shows the banner at its home position (remembered the first time) with the icon at rest.
    void SetPrePosition();
    // Slides in from x = -960 to 0 over 0.4 s, then starts the icon's bounce.
    Runtime::Routine ShowBanner();
    // While the view is enabled: up 110 in 0.3 s, down with a bounce in 0.7 s, 5 s of rest.
    Runtime::Routine PlayAppIconAni();
    void OnPressedCrossBanner() { OpenAppPage(); }

private:
    Runtime::Ref<Runtime::RectTransform> _rectTrs;
    Runtime::RoutineHandle _iconAni;
    Runtime::Vector2 _oriAnchoredPos{};
    bool _hasOriAnchoredPos = false;
};

}  // namespace NewCrossPromotion
