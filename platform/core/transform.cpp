/*
 * Composes world values from local ones along the parent chain, and keeps each parent pointer in
 * step with the sibling list that holds the transform. World queries go through Refresh, which
 * brings the ancestors up to date first; world setters convert to local values and leave the
 * composing to the next query. Siblings() picks its list from the current parent_, so code that
 * moves a transform must leave the old list before changing parent_ and join the new one after.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/base/log.h"

namespace pf {

namespace {
// Stamps of composed world values: every composing in the process takes a new one.
uint64_t g_lastWorldStamp = 0;
}  // namespace

// Example: a parent moves, so only its own flag is set. The child's Refresh refreshes the parent,
// which takes a new stamp, say 9; the child still holds 8 and composes again although its own
// stale_ is clear.
void Transform::Refresh() const {
    if (verifiedAt_ == changes_) return;
    if (parent_) {
        parent_->Refresh();
        if (!stale_ && parentStamp_ == parent_->stamp_) {
            verifiedAt_ = changes_;
            return;
        }
    } else if (!stale_) {
        verifiedAt_ = changes_;
        return;
    }
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_) {
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
        stretchBound_ = parent_->stretchBound_ * LargestScale(localScale_);
        parentStamp_ = parent_->stamp_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
        stretchBound_ = LargestScale(localScale_);
        parentStamp_ = 0;
    }
    // Incremented before use, so stamps start at 1 and the 0 kept by a root matches no composed
    // parent.
    stamp_ = ++g_lastWorldStamp;
    stale_ = false;
    inverseStale_ = true;
    verifiedAt_ = changes_;
}

const glm::mat4& Transform::LocalToWorld() const {
    Refresh();
    return localToWorld_;
}

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}

// World rotation is parent * local, so the local one is the parent's inverse * world, in that
// order.
void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const {
    Refresh();
    return lossyScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Refresh();
    return Vec3(localToWorld_ * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Refresh();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseStale_ = false;
    }
    return Vec3(worldToLocal_ * glm::vec4(world, 1.0f));
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse parenting a transform to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : owner_->GetScene()->roots;
}

void Transform::JoinHierarchy(EnginePass, Transform* parent) {
    parent_ = parent;
    Siblings().push_back(this);
}

void Transform::LeaveHierarchy(EnginePass) {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkStale();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        LogError("Cannot parent '" + owner_->Name() + "' under its own descendant '" + parent->Owner().Name() + "'");
        return;
    }
    // World values and activity depend on the parent chain, so they must be read before the links
    // change.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();

    auto& old = Siblings();
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
    parent_ = parent;
    MarkStale();
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* scene = parent ? parent->owner_->GetScene() : owner_->GetScene();
    Siblings().push_back(this);
    if (scene != owner_->GetScene()) {
        std::vector<SceneObject*> subtree;
        Lifecycle::CollectSubtree(*owner_, subtree);
        for (SceneObject* o : subtree) o->MoveToScene(SceneMovePass{}, scene);
    }
    Engine::Current().HierarchyChanged(Engine::CorePass{}, *this);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        Vec3 scale;
        // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is 0 the
        // world scale is used undivided.
        for (int i = 0; i < 3; ++i) scale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(scale);
    }

    // Comes last, when links, scene and local values are settled. Objects whose lifecycle hasn't
    // started are left alone.
    const bool nowActive = owner_->ActiveInHierarchy();
    if (owner_->LifecycleStarted() && wasActive != nowActive) {
        if (nowActive) Lifecycle::ActivateTree(*owner_);
        else Lifecycle::DeactivateTree(*owner_);
    }
}

// The first match in sibling order is followed at each step, without going back to try a later
// sibling of the same name. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts places after removal: moving a to 1 in a, b, c gives b, a, c.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Engine::Current().HierarchyChanged(Engine::CorePass{}, *this);
}

// The size is one past the last place once this transform is removed; the clamp brings it back.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace pf
