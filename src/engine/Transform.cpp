/*
 * Keeps the transform tree and converts between local and world space in 2D, with rotation as one
 * angle in degrees. World values are computed by walking up the parents at each call, so a change
 * to a parent shows at once, and code that changes the parent must read them beforehand.
 * RectTransform derives its size and local position from the parent's rect, its anchors and its
 * pivot.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself, which SetParent relies on to refuse making it its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

void Transform::Unlink() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make each walk up the parents, such as Root, endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + gameObject().name() + "\" cannot become a child of its own descendant");
        return;
    }
    if (parent != nullptr && parent->gameObject().IsTemplate() != gameObject().IsTemplate()) {
        Log::Error("SetParent: templates and scene objects do not mix (\"" + gameObject().name() + "\")");
        return;
    }
    // These must be read before Unlink, since they depend on the old parent.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation().zDegrees;
    const Vector3 worldScale = LossyScale();
    const int scene = Root()->gameObject().scene_;

    Unlink();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        // A detached object becomes a root, so it takes over the scene number of its former root.
        gameObject().scene_ = scene;
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(Quaternion{worldRot});
        const Vector3 ps = parent_ != nullptr ? parent_->LossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 gives local scale 0.5. Under a parent scale of 0
        // the world value is kept as the local one, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    world().RefreshActive(gameObject());
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& s = parent_->children_;
    // The index counts positions after the removal: moving A to 1 in [A, B, C] leaves [B, C] and
    // gives [B, A, C].
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // ChildCount is one past the last valid place once this child is removed; the clamp brings it
    // back to the end.
    SetSiblingIndex(parent_ != nullptr ? parent_->ChildCount() : 0);
}

// Follows child names separated by slashes. Empty parts are skipped, so "/a//b" equals "a/b", and
// an empty path returns this transform. The first child with a matching name is taken without
// going back: a later sibling of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->LocalToWorld().Inverse().Apply(position) : position);
}

Quaternion Transform::Rotation() const {
    // Angles are added without wrapping, so 200 under a parent at 200 reads as 400.
    float z = localRotationZ_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        z += t->localRotationZ_;
    }
    return Quaternion{z};
}

void Transform::SetRotation(Quaternion rotation) {
    const float parentZ = parent_ != nullptr ? parent_->Rotation().zDegrees : 0.0f;
    // The inverse of Rotation: a world angle of 75 under a parent at 30 stores 45.
    localRotationZ_ = rotation.zDegrees - parentZ;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s = Vector3::Scale(s, t->localScale_);
    }
    return s;
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::Trs(LocalPosition(), localRotationZ_, localScale_);
}

Affine2D Transform::LocalToWorld() const {
    // The parent's matrix stands on the left, so a point passes through the local matrix first and
    // the outermost one last.
    return parent_ != nullptr ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// ---- RectTransform

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parent_ != nullptr ? parent_->AsRect() : nullptr;
    return p != nullptr ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    const Rect pr = ParentRect();
    // The anchors take a share of the parent's size and sizeDelta_ is added: width 200, anchors
    // 0.25 to 0.75 and a delta of 20 give 120. The rect is relative to the pivot, so with pivot
    // 0.5 it starts at x = -60.
    const Vector2 size = Vector2::Scale(pr.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

namespace {
Vector2 AnchorReference(const Rect& pr, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    // The pivot picks a point between the two anchors. For a parent from x = -100 with width 200,
    // anchors 0.25 to 0.75 and pivot 0, the reference is -100 + 200 * 0.25 = -50.
    const Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                    anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return pr.Min() + Vector2::Scale(pr.Size(), a);
}
}  // namespace

Vector3 RectTransform::LocalPosition() const {
    const Vector2 p = AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // The inverse of LocalPosition: x and y are kept as an offset from the anchor reference, so
    // they follow the parent's rect when it changes. Only z is stored directly.
    anchoredPosition_ = position.XY() - AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_);
    localPosition_.z = position.z;
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    // With anchors spanning the whole parent, a zero delta means exactly the parent's size. The
    // rect also covers the parent for any pivot, because the reference point and the rect's origin
    // shift by the same amount.
    sizeDelta_ = {};
    anchoredPosition_ = {};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const Affine2D m = LocalToWorld();
    // Corners go round the rect from minimum x and y, next along the y side. They are named in
    // local space, so rotation or a negative scale moves them in the world.
    corners[0] = m.Apply({r.x, r.y, 0.0f});
    corners[1] = m.Apply({r.x, r.YMax(), 0.0f});
    corners[2] = m.Apply({r.XMax(), r.YMax(), 0.0f});
    corners[3] = m.Apply({r.XMax(), r.y, 0.0f});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Gives the axis-aligned bounds of the four corners, as a rotated rect is wider than its own
    // size: a square of side 2 turned by 45 degrees yields about 2.83.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Runtime
