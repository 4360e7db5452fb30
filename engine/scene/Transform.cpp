/*
 * Keeps each transform's world matrix and rotation as a cache over its local values, rebuilt only
 * when read. Setters write local values and call MarkDirty, which pushes a dirty flag down the
 * children; a later read of LocalToWorldMatrix runs Rebuild, which pulls the parent's matrix first
 * and so climbs as far as needed. World-space setters convert into the parent's space and store
 * local values. Detach and Attach edit the links and raise the stamps, but leave dirty flags and
 * active state to their callers.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
uint64_t gChangeStamp = 0;
}  // namespace

uint64_t Transform::ChangeStamp() { return gChangeStamp; }

namespace {
uint64_t gPoseVersions = 0;
}  // namespace

uint64_t Transform::NextPoseVersion() { return ++gPoseVersions; }

namespace {
uint64_t gHierarchyStamp = 1;
}  // namespace

uint64_t Transform::HierarchyStamp() { return gHierarchyStamp; }
void Transform::TouchHierarchy() { ++gHierarchyStamp; }

namespace {
uint64_t gParentStamp = 1;
}  // namespace

uint64_t Transform::ParentStamp() { return gParentStamp; }

// The caches are not copied: they take their default initialisers, so the copy starts dirty and
// with a pose version of its own.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

void Transform::MarkDirty() const {
    ++gChangeStamp;
    // A dirty node's subtree is dirty already: stop there.
    if (dirty_) return;
    // Repeated changes before the next read share one pose version: PoseVersion reports 0 while
    // dirty, so nobody can have stored the number in between.
    dirty_ = true;
    poseVersion_ = NextPoseVersion();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Products of quaternions drift away from unit length, and mat4_cast gives a pure rotation
    // only for a unit quaternion.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::Rebuild() const {
    // Translation x rotation x scale, written out: the rotation's columns
    // scaled, the position as the last column (two products fewer).
    Matrix4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vector4(localPosition_, 1.0f);
    if (parent_) {
        // Reading the parent cleans it first, so a clean node never sits under a dirty one.
        // MarkDirty's early stop depends on that.
        world_ = parent_->LocalToWorldMatrix() * local;
        worldRotation_ = parent_->Rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    // This read must come before the lookup: it settles a pending change, so poseVersion_ matches
    // the matrix about to be inverted.
    const Matrix4& m = LocalToWorldMatrix();
    // Placing a child in world space inverts its parent's matrix, and the same
    // few parents (the interface root, a shelf, the stage) take many children a
    // frame: the last few inverses are kept, by transform and pose version.
    struct Kept {
        const Transform* t = nullptr;
        uint64_t version = 0;
        Matrix4 inverse{1.0f};
    };
    static thread_local Kept kept[4];
    static thread_local unsigned next = 0;
    // Versions come from one global counter, so a new transform at a freed address cannot match an
    // old entry.
    for (const Kept& k : kept)
        if (k.t == this && k.version == poseVersion_) return k.inverse;
    // The four slots are reused in turn: a fifth inverse overwrites slot 0.
    Kept& k = kept[next++ & 3u];
    k.t = this;
    k.version = poseVersion_;
    k.inverse = glm::inverse(m);
    return k.inverse;
}


void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (!parent_) {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    } else {
        // The parent's matrix is affine: invert its 3x3 part, not all of it.
        const Matrix4& m = parent_->LocalToWorldMatrix();
        const glm::mat3 inv = glm::inverse(glm::mat3(m));
        // With a parent at (10,0,0) and scale 2, the world point (14,0,0) becomes (4,0,0) after
        // the subtraction and (2,0,0) after the inverse.
        localPosition_ = inv * (p - Vector3(m[3]));
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * q);
    }
    MarkDirty();
}


void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}

// Uses the rotation alone, so position and scale have no effect and the length of d is kept.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(Position() + TransformDirection(delta));
    else
        SetPosition(Position() + delta);
}

void Transform::Rotate(const Vector3& euler, Space space) {
    const Quaternion r = EulerToQuat(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::Detach() {
    if (!parent_) return;
    TouchHierarchy();
    ++gParentStamp;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Expects a transform without a parent, otherwise it would stay in the old child list too. A
// negative or too large index appends.
void Transform::Attach(Transform* parent, int index) {
    TouchHierarchy();
    ++gParentStamp;
    parent_ = parent;
    if (parent) {
        auto& siblings = parent->children_;
        if (index < 0 || index >= static_cast<int>(siblings.size()))
            siblings.push_back(this);
        else
            siblings.insert(siblings.begin() + index, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    GameObject* go = gameObject();
    if (parent && go && parent->gameObject()->IsPrefab() != go->IsPrefab()) return;  // prefabs stay out of play
    // World values are read before Detach, while the old chain of parents still defines them.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    Detach();
    Attach(parent);
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->Rotation()) * wr) : wr;
        const Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        // A world scale of 6 under a parent scale of 3 gives a local 2. An axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    // With the flag clear MarkDirty cannot stop early, so the whole subtree drops matrices built
    // on the old parent.
    dirty_ = false;
    MarkDirty();
    // The new parent may be active where the old one was not, or the reverse.
    if (go && go->world()) go->world()->OnActiveChanged(go);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// For "a/b" the first round looks for "a" and leaves "b", the second finds "b" and leaves nothing.
// The first child with a matching name is taken with no backtracking, and an empty path gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (t && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    Transform* p = parent_;
    Detach();
    // The index applies to the list without this transform: for A, B, C, moving A to 2 finds B, C
    // and appends it. Negative values are raised to 0 because Attach reads them as "append".
    Attach(p, std::max(0, index));
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    Transform* p = parent_;
    Detach();
    Attach(p);
}

}  // namespace eng
