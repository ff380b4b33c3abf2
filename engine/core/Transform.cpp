/*
 * Computes world position, rotation and scale on demand from local values by walking up the parent
 * chain, so nothing is cached or needs refreshing after a change. The world setters convert back
 * to local values through the parent. Parent pointers and child lists must agree: SetParent
 * updates both sides and refuses cycles, which would make these walks endless.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Scales, then rotates, then moves; z is only offset. With scale 2, no rotation and position (5,
// 0), the point (3, 1) becomes (11, 2).
Vec3 ApplyLocal(const Transform& t, Vec3 p) {
    const Vec3 s = t.localScale();
    Vec2 v = Rotate({p.x * s.x, p.y * s.y}, t.localRotation());
    const Vec3 lp = t.localPosition();
    return {v.x + lp.x, v.y + lp.y, p.z + lp.z};
}
Vec3 UnapplyLocal(const Transform& t, Vec3 p) {
    const Vec3 lp = t.localPosition(), s = t.localScale();
    Vec2 v = Rotate({p.x - lp.x, p.y - lp.y}, -t.localRotation());
    // Undoes the steps of ApplyLocal in reverse. A zero scale has no inverse, so that axis gives
    // 0.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, p.z - lp.z};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(*this, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return UnapplyLocal(*this, p);
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.f); }

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies axis by axis and ignores rotation, so for a rotated child of a stretched parent
    // the result is approximate.
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[size_t(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        // Only the first match for each part is followed, with no retry on a later sibling of the
        // same name. An empty path gives this transform itself.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->owner_.name() == part && !c->owner_.isDestroyPending()) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts the siblings without this one: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    // Read before the parent changes, since these values follow the current chain.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A child of world scale 2 under a parent of scale 4 gets local scale 0.5.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    owner_.OnParentChanged();
}

}  // namespace engine
