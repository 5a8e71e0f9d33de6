/*
 * Shorthands that change one part of a transform, reset it, search its hierarchy by name, or
 * offset a vector. The single-axis position, size and scale setters read the current value,
 * replace one component and write the whole back, so the other axes keep theirs. The vector
 * helpers take their argument by value and leave the caller's vector as it was.
 */
#include "foundation/extensions/TransformExtensions.h"

#include "engine/GameObject.h"

namespace DEZoveDaz::Extensions {

using Runtime::Vector2;
using Runtime::Vector3;

void SetLocalX(Runtime::Transform& t, float x) {
    Vector3 p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
}
void SetLocalY(Runtime::Transform& t, float y) {
    Vector3 p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
void SetAnchoredPositionX(Runtime::RectTransform& t, float x) {
    t.SetAnchoredPosition({x, t.AnchoredPosition().y});
}
void SetAnchoredPositionY(Runtime::RectTransform& t, float y) {
    t.SetAnchoredPosition({t.AnchoredPosition().x, y});
}
void SetSizeDeltaX(Runtime::RectTransform& t, float x) {
    t.SetSizeDelta({x, t.SizeDelta().y});
}
void SetSizeDeltaY(Runtime::RectTransform& t, float y) {
    t.SetSizeDelta({t.SizeDelta().x, y});
}
void SetScaleX(Runtime::Transform& t, float x) {
    Vector3 s = t.LocalScale();
    s.x = x;
    t.SetLocalScale(s);
}
void SetScaleXYZ(Runtime::Transform& t, float scale) {
    t.SetLocalScale({scale, scale, scale});
}
void SetRotationZ(Runtime::Transform& t, float angle) {
    // Replaces the whole world rotation, so a tilt around x or y is lost.
    t.SetRotation(Runtime::Quaternion::Euler(0, 0, angle));
}
void SetLocalRotationZ(Runtime::Transform& t, float angle) {
    // As with the world version, x and y angles are not kept, but the result is relative to the
    // parent.
    t.SetLocalRotation(Runtime::Quaternion::Euler(0, 0, angle));
}
void ResetPosition(Runtime::Transform& t) {
    // This is the world origin, not the parent's: under an unrotated, unscaled parent at (5, 0, 0)
    // the local position becomes (-5, 0, 0).
    t.SetPosition({0, 0, 0});
}
void ResetRotation(Runtime::Transform& t) {
    t.SetRotation(Runtime::Quaternion::Identity());
}
void ResetScale(Runtime::Transform& t) {
    t.SetLocalScale(Vector3::One());
}
void Reset(Runtime::Transform& t) {
    ResetPosition(t);
    ResetRotation(t);
    ResetScale(t);
}

Runtime::Transform* FindRecursively(Runtime::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) {
        return &t;
    }
    for (Runtime::Transform* child : t.Children()) {
        // A match inside an earlier child's subtree wins over a later direct child of the same
        // name, because each subtree is searched to its end before the next sibling.
        if (Runtime::Transform* found = FindRecursively(*child, name)) {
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
