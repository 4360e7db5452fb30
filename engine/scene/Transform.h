// Position, rotation and scale of a scene object, local to its parent, and the
// hierarchy itself (parent, ordered children).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // copies the local values, not the links

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vector3 Position() const { return Vector3(LocalToWorldMatrix()[3]); }
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const {
        LocalToWorldMatrix();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    // Both at once: one look at the parent instead of two.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // Scale in world space as far as a scale can be (exact without skew).
    Vector3 LossyScale() const;

    // Kept until the transform or one above it changes; read many times a frame
    // (the physics mirror, the cameras, the interface), so the kept case is inline.
    const Matrix4& LocalToWorldMatrix() const {
        if (dirty_) Rebuild();
        return world_;
    }
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Right() const { return TransformDirection({1, 0, 0}); }

    // Bumped by every change of any transform's pose, scale or parent. Systems that
    // mirror transforms (physics) skip their scan while it stands still.
    static uint64_t ChangeStamp();
    // Goes up whenever what a search of a subtree finds may change: a child
    // comes or goes, a component is added or destroyed, an object turns
    // active or inactive in the hierarchy. Lists of a subtree's components
    // stay true while it stands still.
    // A number that stays the same while this transform's world pose stays the
    // same, and 0 while a change has not been worked out yet. Mirrors that keep
    // it next to a copy of the matrix know the copy is still true without
    // comparing it.
    uint64_t PoseVersion() const { return dirty_ ? 0 : poseVersion_; }
    static uint64_t HierarchyStamp();
    static void TouchHierarchy();
    // Goes up whenever any transform gets or loses a parent: a mirror of who
    // hangs under whom (the physics' bodies and their colliders) stays true
    // while it stands still.
    static uint64_t ParentStamp();

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the
    // local values are kept and the object moves with its new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by name; "a/b" walks down a path.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class World;
    void MarkDirty() const;
    void Rebuild() const;  // world_ and worldRotation_ from the local values
    void Attach(Transform* parent, int index = -1);
    void Detach();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable uint64_t poseVersion_ = NextPoseVersion();
    static uint64_t NextPoseVersion();
};

}  // namespace eng
