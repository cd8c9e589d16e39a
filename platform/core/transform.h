#pragma once
// Transforms: where a scene object is, relative to its parent.
// A transform keeps its local position, rotation and scale. World values (the local-to-world
// matrix, its inverse, the world rotation and scale) are cached and composed again only when
// asked for after the transform's own local values or its parent chain changed. A change of
// local values or of the parent touches only the transform itself: each composing gives the
// cache a new stamp, and a query compares the stamp its parent had when it was composed with the
// parent's stamp now, up the chain. So moving an object costs the same however many descendants
// it has, and a query costs a look at each ancestor's flags in the steady state. Children are
// kept in sibling order; a root's siblings are the other roots of its scene.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/prefetch.h"
#include "platform/math/vector.h"

namespace pf {

class SceneObject;

// Rotates a vector by a rotation.
inline Vec3 RotateVector(const Quat& rotation, const Vec3& v) { return rotation * v; }

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    // Local values, relative to the parent.
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkStale();
    }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        MarkStale();
    }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkStale();
    }

    // World values.
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    // The scale in world space, as the product of the chain's local scales.
    Vec3 LossyScale() const;

    // World point of a local point, and the local point of a world point (this transform's space).
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    const glm::mat4& LocalToWorld() const;
    // A sphere that holds the world image of every local point within `localRadius` of the origin,
    // from the parent's world values, without composing this transform's own: the world position,
    // and a radius no smaller than the largest stretch of the world matrix allows. For skipping
    // what lies out of view before paying for a matrix.
    struct Sphere {
        Vec3 centre;
        float radius;
    };
    // A rotation keeps lengths and a scale stretches them by its largest component at most, so
    // the product of those bounds the whole chain. Inline: it runs for every sprite of a frame.
    Sphere BoundingSphere(float localRadius) const {
        const float own = localRadius * LargestScale(localScale_);
        if (!parent_) return {localPosition_, own};
        parent_->Refresh();
        return {Vec3(parent_->localToWorld_ * glm::vec4(localPosition_, 1.0f)), own * parent_->stretchBound_};
    }
    // The same, but where an ancestor moved since its world was composed, it is found from local
    // values up to the highest such ancestor instead: wider at each step by how far a transform
    // sits from its parent, and it composes nothing. Most of a large scene moves every frame and
    // lies far from anything that needs its exact place; this tells which. Only the first line of
    // each ancestor is read, so a part that sits still on a moving object costs no more than one
    // that sits on the object itself.
    Sphere LooseBoundingSphere(float localRadius) const {
        const Transform* highestMoved = nullptr;
        for (const Transform* t = parent_; t; t = t->parent_)
            if (t->stale_) highestMoved = t;
        if (!highestMoved) return BoundingSphere(localRadius);
        const Transform* at = this;
        for (; at != highestMoved; at = at->parent_)
            localRadius = glm::length(at->localPosition_) + localRadius * LargestScale(at->localScale_);
        return highestMoved->BoundingSphere(localRadius);
    }

    // Ask for the memory a loop over many transforms will read, a few places ahead of the one it
    // reads: Prefetch the first line, which holds the local values (what LooseBoundingSphere reads
    // of a moved object), and PrefetchParent the parent's, which it reads next.
    void Prefetch() const { pf::Prefetch(&stale_); }
    void PrefetchParent() const {
        if (parent_) parent_->Prefetch();
    }

    // Hierarchy. With keepWorld the world position, rotation and scale stay as they were.
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorld = true);
    bool IsChildOf(const Transform& ancestor) const;
    size_t ChildCount() const { return children_.size(); }
    Transform* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Room for `count` children, so that parenting up to that many here never allocates.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    // A direct child by name, or a descendant by a path of names separated by '/'. None when absent.
    Transform* Find(std::string_view path) const;

    // What lets the engine put a new object's transform into the hierarchy and take a freed one
    // out: only it makes one.
    class EnginePass {
        friend class Engine;
        EnginePass() = default;
    };
    // Joins the parent's children, or without a parent its object's scene's roots, last.
    void JoinHierarchy(EnginePass, Transform* parent);
    // Leaves its siblings and its parent.
    void LeaveHierarchy(EnginePass);

    // Position among siblings.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    static float LargestScale(const Vec3& s) { return std::max(std::max(std::abs(s.x), std::abs(s.y)), std::abs(s.z)); }
    std::vector<Transform*>& Siblings() const;
    // This transform's world values, and so those of every descendant, must be composed again.
    void MarkStale() {
        stale_ = true;
        ++changes_;
    }
    // Composes the cached world values when they are stale or the parent's changed since (the
    // parent's first).
    void Refresh() const;

    // What a frame reads comes first, side by side, so a query costs as few cache lines as it can:
    // the first line holds what bounding a sprite reads of it, the next what checking the cache
    // reads, and the owner, then what composing it writes; the rest follows.
    mutable bool stale_ = true;  // the local values or the parent changed since the last composing
    mutable bool inverseStale_ = true;
    Transform* parent_ = nullptr;
    Vec3 localPosition_{0.0f};
    Vec3 localScale_{1.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    SceneObject* owner_;  // read on walks up the chain (whose object is this?), so among the hot fields
    // The cache of world values. It is valid when `stale_` is clear and the parent's stamp is
    // still `parentStamp_`; `stamp_` names this composing, for the children to compare.
    mutable uint64_t stamp_ = 0;
    mutable uint64_t parentStamp_ = 0;
    // The count of changes to any transform when this one's cache was last found valid: while no
    // transform changes (a pass that only reads places, such as drawing), checking it again is one
    // comparison instead of a walk up the chain.
    mutable uint64_t verifiedAt_ = 0;
    static inline uint64_t changes_ = 1;
    mutable glm::mat4 localToWorld_{1.0f};
    // The product of the largest local scale component up the chain: no axis of the world matrix is longer.
    mutable float stretchBound_ = 1.0f;
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 lossyScale_{1.0f};

    std::vector<Transform*> children_;
    mutable glm::mat4 worldToLocal_{1.0f};
};

}  // namespace pf
