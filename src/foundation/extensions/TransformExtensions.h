#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace DEZoveDaz::Extensions {

void SetLocalX(Engine::Transform& t, float x);
void SetLocalY(Engine::Transform& t, float y);
void SetAnchoredPositionX(Engine::RectTransform& t, float x);
void SetAnchoredPositionY(Engine::RectTransform& t, float y);
void SetSizeDeltaX(Engine::RectTransform& t, float x);
void SetSizeDeltaY(Engine::RectTransform& t, float y);
void SetScaleX(Engine::Transform& t, float x);
void SetScaleXYZ(Engine::Transform& t, float scale);
// World Euler angles (0, 0, angle).
void SetRotationZ(Engine::Transform& t, float angle);
// Local rotation from Euler angles (0, 0, angle).
void SetLocalRotationZ(Engine::Transform& t, float angle);
// World position zero; world rotation identity; local scale one; all three in that order.
void ResetPosition(Engine::Transform& t);
void ResetRotation(Engine::Transform& t);
void ResetScale(Engine::Transform& t);
void Reset(Engine::Transform& t);
// Depth first in child order, the transform itself first: the first whose object has that name.
Engine::Transform* FindRecursively(Engine::Transform& t, std::string_view name);

// Copies with x, y or both increased.
Engine::Vector2 WithIncX(Engine::Vector2 v, float xInc);
Engine::Vector2 WithIncY(Engine::Vector2 v, float yInc);
Engine::Vector3 WithIncX(Engine::Vector3 v, float xInc);
Engine::Vector3 WithIncY(Engine::Vector3 v, float yInc);
Engine::Vector3 WithIncXY(Engine::Vector3 v, Engine::Vector2 inc);

}  // namespace DEZoveDaz::Extensions
