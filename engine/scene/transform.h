#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RectTransform;
class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent (local) or to the
// world. World values are computed from the chain of parents on every call, so they are always
// current. Directions: forward is local +Z, right +X, up +Y.
//
// On an object with a RectTransform, the rectangle owns the x and y of the position: the local
// and world positions read and move the rectangle (see rect_transform.h).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    // --- Hierarchy ---
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world position, rotation and scale;
    // otherwise its local values. Refused (error in the log) when `parent` is this object or one
    // of its children, or belongs to another scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The direct child of that name, or null.
    Transform* Find(std::string_view name) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for the object itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- Local values ---
    glm::vec3 localPosition() const;
    void localPosition(const glm::vec3& value);
    glm::quat localRotation() const { return localRotation_; }
    void localRotation(const glm::quat& value) { localRotation_ = glm::normalize(value); }
    glm::vec3 localScale() const { return localScale_; }
    void localScale(const glm::vec3& value) { localScale_ = value; }
    // Degrees, applied about Z, then X, then Y.
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);

    // --- World values ---
    glm::vec3 position() const;
    void position(const glm::vec3& value);
    glm::quat rotation() const;
    void rotation(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    // World scale as far as a scale can be separated from rotation.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldOffset) { position(position() + worldOffset); }
    // Turns forward toward `worldPoint`, keeping up as close to `worldUp` as it can.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    // Rotation of Euler angles in degrees, in the order Z, X, Y.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class SceneObject;
    friend class Scene;

    void DetachFromParent();

    SceneObject* owner_;
    RectTransform* rect_ = nullptr;  // set while the object has a RectTransform
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
