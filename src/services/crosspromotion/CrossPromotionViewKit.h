#pragma once

#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Transform.h"

namespace NewCrossPromotion {

// The pieces every promotion view shares.
namespace ViewKit {

// The play button's colour: "#" and the downloaded code, when it is an HTML colour; otherwise the
// image keeps its colour.
void ApplyPlayColor(Runtime::Image* image, const std::string& playColorCode);
// The play button breathes: scale 1 to 0.95 over 0.4 s and back, in-out sine, for ever.
void StartPulse(Runtime::Transform* target);
void StopPulse(Runtime::Transform* target);

}  // namespace ViewKit

// A touch area that draws nothing: the renderer has nothing to draw for it, but it takes touches like
// any graphic.
class CrossInvisibleGraphic final : public Runtime::Graphic {};

}  // namespace NewCrossPromotion
