#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Runtime {

class RectTransform;

// Placement of an object: local position, rotation about z and scale relative to its parent, and the
// ordered children (the sibling order is the drawing order of UI). 3D values keep a z that only adds up.
class Transform : public Component {
public:
    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // A descendant by a relative path of names ("Popup/OkButton"), inactive objects included.
    Transform* Find(std::string_view path) const;

    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 Position() const;
    void SetPosition(Vector3 position);

    Quaternion LocalRotation() const { return Quaternion{localRotationZ_}; }
    void SetLocalRotation(Quaternion rotation) { localRotationZ_ = rotation.zDegrees; }
    Vector3 LocalEulerAngles() const { return {0.0f, 0.0f, localRotationZ_}; }
    void SetLocalEulerAngles(Vector3 euler) { localRotationZ_ = euler.z; }
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }

    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    // The product of the scales up the parents (rotation ignored).
    Vector3 LossyScale() const;

    // The rectangle transform of a UI object (no cast needed), or nullptr.
    RectTransform* AsRect();
    const RectTransform* AsRect() const;

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }

protected:
    Transform() = default;
    friend class World;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotationZ_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    bool isRect_ = false;

private:
    void Unlink();
};

// The transform of UI objects: a rectangle placed by anchors in its parent's rectangle.
// size = parent size x (anchorMax - anchorMin) + sizeDelta; the pivot sits at
// parent rect min + parent size x lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
class RectTransform final : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Stretches over the whole parent rectangle.
    void StretchToParent();

    // The rectangle in its own local space (pivot at the origin).
    Rect GetRect() const;
    // The bounds of the rectangle's corners in world space (screen pixels for a screen canvas).
    Rect WorldRect() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // The parent's local rectangle, or an empty rectangle at the origin without a rectangle parent.
    Rect ParentRect() const;

private:
    friend class World;
    RectTransform() { isRect_ = true; }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

inline RectTransform* Transform::AsRect() {
    return isRect_ ? static_cast<RectTransform*>(this) : nullptr;
}
inline const RectTransform* Transform::AsRect() const {
    return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

}  // namespace Runtime
