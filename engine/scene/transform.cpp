/*
 * Maintains the tree of parents and children and converts between local and world values. Only
 * local values are stored: world getters climb the parents and world setters convert back through
 * the parent's current values, so moving a parent carries everything below it without a cache to
 * refresh. The parent pointer and the parent's child list are two sides of one link and must
 * change together. While a rectangle is attached it supplies x and y of the position, and only z
 * is read from here.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->sceneObject().name() == name) {
            return child;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return owner_->rootIndex();
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;  // roots keep creation order
    }
    auto& siblings = parent_->children_;
    // Erasing first makes the index count among the remaining siblings: in A, B, C, moving A to 1
    // gives B, A, C. The clamp runs after the erase, so its upper end is the last place.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        // The count still includes this child, so it is one too high; the clamp in SetSiblingIndex
        // brings it down to the last place.
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

// Undoes both sides of the link and nothing else. Telling the scene and checking the active state
// are left to the caller, as SetParent does.
void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr) {
        // A loop in the tree would keep every climb to the root, such as activeInHierarchy or
        // root, from ending.
        if (parent->IsChildOf(*this)) {
            Log::Error("Transform.SetParent: \"" + parent->sceneObject().name() + "\" is \"" +
                       owner_->name() +
                       "\" or one of its children and cannot become its parent; kept the old "
                       "parent");
            return;
        }
        if (&parent->sceneObject().scene() != &owner_->scene()) {
            Log::Error("Transform.SetParent: \"" + parent->sceneObject().name() +
                       "\" is in another scene than \"" + owner_->name() +
                       "\"; kept the old parent");
            return;
        }
    }
    // These four are computed through the old chain of parents, so they must be taken before the
    // link is cut.
    const bool wasActive = owner_->activeInHierarchy();
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Transform* oldParent = parent_;
    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    owner_->scene().OnParentChanged(*owner_, oldParent);
    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        // Scale is divided out axis by axis: a world scale of 6 under a parent scale of 2 is
        // stored as 3. Where the parent's scale is 0 no quotient exists, so the world value is
        // stored as it is.
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) {
            localScale_[i] =
                parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        }
    }
    // Comes last because waking may run behaviour code, which should find the new parent and the
    // final local values in place.
    owner_->OnHierarchyActiveChanged(wasActive);
}

glm::vec3 Transform::localPosition() const {
    if (rect_ != nullptr) {
        return glm::vec3(rect_->localPosition(), localPosition_.z);
    }
    return localPosition_;
}

void Transform::localPosition(const glm::vec3& value) {
    if (rect_ != nullptr) {
        // The rectangle takes x and y; the store below is still needed for z, which the rectangle
        // does not hold.
        rect_->localPosition(glm::vec2(value));
    }
    localPosition_ = value;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::localEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (rect_ != nullptr) {
        // UI space is screen space: one canvas unit below a rectangle is scale-factor pixels.
        const float s = rect_->scaleFactor();
        // The world position is already in pixels, so the parent's matrix, the rotation and the
        // local scale take no part. With the pivot at (100, 50) and a factor of 2, local (10, 0)
        // lands on (120, 50).
        return glm::translate(glm::mat4(1.0f), position()) *
               glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f));
    }
    // Read from right to left: a point is scaled, then rotated, then moved, and only then handed
    // to the parent's matrix.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::toMat4(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    if (rect_ != nullptr) {
        return glm::vec3(rect_->worldPosition(), localPosition_.z);
    }
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return parent_->TransformPoint(localPosition_);
}

void Transform::position(const glm::vec3& value) {
    if (rect_ != nullptr) {
        rect_->worldPosition(glm::vec2(value));
        localPosition_.z = value.z;
        return;
    }
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(value) : value;
}

glm::quat Transform::rotation() const {
    if (parent_ == nullptr) {
        return localRotation_;
    }
    // Normalizing at each level keeps rounding errors from building up along a deep chain.
    return glm::normalize(parent_->rotation() * localRotation_);
}

void Transform::rotation(const glm::quat& value) {
    const glm::quat world = glm::normalize(value);
    // World is parent times local, so local is the inverse of the parent times world. With both
    // turning about Y, a world turn of 120 degrees under a parent at 90 is stored as 30.
    localRotation_ =
        parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::eulerAngles(const glm::vec3& degrees) {
    rotation(EulerToQuat(degrees));
}

// Multiplies the scales axis by axis and ignores rotation. A child turned 90 degrees about Z under
// a parent scaled (2, 1, 1) still reports (2, 1, 1), though its own Y axis is the stretched one.
glm::vec3 Transform::lossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    return parent_->lossyScale() * localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays as it was.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(worldUp, f);
    // When up is parallel to the view direction the cross product vanishes and cannot be
    // normalized. For the default up this means looking straight up or down, and world X takes its
    // place.
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of local X, Y and Z, so forward() ends up along f.
    rotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z: read the angles off the rotation matrix.
    const glm::mat3 m = glm::toMat3(glm::normalize(q));
    // This matrix element is minus the sine of x. Rounding can push it slightly past 1, where asin
    // would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart. Z
        // is left at 0 and Y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) {
            deg[i] += 360.0f;
        }
        // A tiny negative angle plus 360 can round to exactly 360; this turns it into 0, keeping
        // results from 0 up to but not including 360.
        if (deg[i] >= 360.0f) {
            deg[i] -= 360.0f;
        }
    }
    return deg;
}

}  // namespace engine
