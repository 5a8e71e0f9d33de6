#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "services/crosspromotion/BannerVideo.h"
#include "services/crosspromotion/CrossBanner.h"
#include "services/crosspromotion/CrossIntersitial.h"
#include "services/crosspromotion/CrossVideo.h"

namespace NewCrossPromotion {

// The views' scene objects, laid out for the 1920 x 1080 design under a parent that covers the screen
// (a canvas, or an object stretched over it). Each shows nothing until a complete model is bound:
//     auto* manager = NewCrossPromotionManager::Instance();
//     manager->crossVideo = Runtime::Ref<CrossVideo>(&BuildCrossVideo(world, canvas.transform()));
//
// "CrossIntersitial" (inactive until shown): "Dimming", "Content" (the picture; opens the page),
//     "AppNameText", "PlayButton" with "Label" (opens the page), "CloseButton".
// "CrossVideo" (its canvas group off until shown): "Background", "RawImage" (the video), "TouchArea"
//     (an invisible touch area over the video; opens the page), "AppNameText", "PlayButton" with "Label",
//     "CloseButton", "VideoPlayer".
// "BannerVideo" (bottom right, its canvas group off until shown): "Frame", "RawImage", "AppNameText",
//     "TouchArea", "VideoPlayer".
// "CrossBanner" (bottom left, inactive until SetPrePosition): the background on its own object, "AppIcon".
CrossIntersitial& BuildCrossIntersitial(Runtime::World& world, Runtime::Transform& parent);
CrossVideo& BuildCrossVideo(Runtime::World& world, Runtime::Transform& parent);
BannerVideo& BuildBannerVideo(Runtime::World& world, Runtime::Transform& parent);
CrossBanner& BuildCrossBanner(Runtime::World& world, Runtime::Transform& parent);

// The play button's label.
inline constexpr const char* kPlayButtonLabel = "지금 플레이";

}  // namespace NewCrossPromotion
