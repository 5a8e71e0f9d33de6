#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace DEZoveDaz::Extensions {

void SetLocalX(Runtime::Transform& t, float x);
void SetLocalY(Runtime::Transform& t, float y);
void SetAnchoredPositionX(Runtime::RectTransform& t, float x);
void SetAnchoredPositionY(Runtime::RectTransform& t, float y);
void SetSizeDeltaX(Runtime::RectTransform& t, float x);
void SetSizeDeltaY(Runtime::RectTransform& t, float y);
void SetScaleX(Runtime::Transform& t, float x);
void SetScaleXYZ(Runtime::Transform& t, float scale);
// World Euler angles (0, 0, angle).
void SetRotationZ(Runtime::Transform& t, float angle);
// Local rotation from Euler angles (0, 0, angle).
void SetLocalRotationZ(Runtime::Transform& t, float angle);
// World position zero; world rotation identity; local scale one; all three in that order.
void ResetPosition(Runtime::Transform& t);
void ResetRotation(Runtime::Transform& t);
void ResetScale(Runtime::Transform& t);
void Reset(Runtime::Transform& t);
// Depth first in child order, the transform itself first: the first whose object has that name.
Runtime::Transform* FindRecursively(Runtime::Transform& t, std::string_view name);

// Copies with x, y or both increased.
Runtime::Vector2 WithIncX(Runtime::Vector2 v, float xInc);
Runtime::Vector2 WithIncY(Runtime::Vector2 v, float yInc);
Runtime::Vector3 WithIncX(Runtime::Vector3 v, float xInc);
Runtime::Vector3 WithIncY(Runtime::Vector3 v, float yInc);
Runtime::Vector3 WithIncXY(Runtime::Vector3 v, Runtime::Vector2 inc);

}  // namespace DEZoveDaz::Extensions
