#include "foundation/extensions/TransformExtensions.h"

#include "engine/GameObject.h"

namespace DEZoveDaz::Extensions {

using Engine::Vector2;
using Engine::Vector3;

void SetLocalX(Engine::Transform& t, float x) {
    Vector3 p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
}
void SetLocalY(Engine::Transform& t, float y) {
    Vector3 p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
void SetAnchoredPositionX(Engine::RectTransform& t, float x) {
    t.SetAnchoredPosition({x, t.AnchoredPosition().y});
}
void SetAnchoredPositionY(Engine::RectTransform& t, float y) {
    t.SetAnchoredPosition({t.AnchoredPosition().x, y});
}
void SetSizeDeltaX(Engine::RectTransform& t, float x) {
    t.SetSizeDelta({x, t.SizeDelta().y});
}
void SetSizeDeltaY(Engine::RectTransform& t, float y) {
    t.SetSizeDelta({t.SizeDelta().x, y});
}
void SetScaleX(Engine::Transform& t, float x) {
    Vector3 s = t.LocalScale();
    s.x = x;
    t.SetLocalScale(s);
}
void SetScaleXYZ(Engine::Transform& t, float scale) {
    t.SetLocalScale({scale, scale, scale});
}
void SetRotationZ(Engine::Transform& t, float angle) {
    t.SetRotation(Engine::Quaternion::Euler(0, 0, angle));
}
void SetLocalRotationZ(Engine::Transform& t, float angle) {
    t.SetLocalRotation(Engine::Quaternion::Euler(0, 0, angle));
}
void ResetPosition(Engine::Transform& t) {
    t.SetPosition({0, 0, 0});
}
void ResetRotation(Engine::Transform& t) {
    t.SetRotation(Engine::Quaternion::Identity());
}
void ResetScale(Engine::Transform& t) {
    t.SetLocalScale(Vector3::One());
}
void Reset(Engine::Transform& t) {
    ResetPosition(t);
    ResetRotation(t);
    ResetScale(t);
}

Engine::Transform* FindRecursively(Engine::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) {
        return &t;
    }
    for (Engine::Transform* child : t.Children()) {
        if (Engine::Transform* found = FindRecursively(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

Vector2 WithIncX(Vector2 v, float xInc) {
    return {v.x + xInc, v.y};
}
Vector2 WithIncY(Vector2 v, float yInc) {
    return {v.x, v.y + yInc};
}
Vector3 WithIncX(Vector3 v, float xInc) {
    return {v.x + xInc, v.y, v.z};
}
Vector3 WithIncY(Vector3 v, float yInc) {
    return {v.x, v.y + yInc, v.z};
}
Vector3 WithIncXY(Vector3 v, Vector2 inc) {
    return {v.x + inc.x, v.y + inc.y, v.z};
}

}  // namespace DEZoveDaz::Extensions
