#include "src/play/hint_arrow_system.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/gameplay/rail_joint.h"

namespace Core::Play {
namespace {

constexpr float kPi = 3.14159265358979f;
// A warm yellow that stands out on the dark board and from every shape's colour.
constexpr engine::Color kArrowColor{1.0f, 0.8f, 0.18f, 1.0f};
constexpr float kLift = 0.55f;       // over the joints, so rails and shapes do not hide it
constexpr float kClearShape = 0.5f;  // the arrow starts this far from the shape's centre
constexpr float kClearJoint = 0.25f;
constexpr float kShaftWidth = 0.2f;
constexpr float kHeadLength = 0.5f;
constexpr float kHeadWidth = 0.58f;

}  // namespace

HintArrowSystem::HintArrowSystem(Contexts& contexts)
    : hinted_(contexts.game.GetGroup(GameMatcher::HintTarget())) {}

void HintArrowSystem::Make() {
    engine::Scene& scene = engine::Scene::current();
    root_ = &scene.CreateObject("[Hint Arrow]");
    shaft_ = &scene.CreateObject("Shaft", &root_->transform());
    shaft_->AddBehaviour<engine::MeshRenderer>().color = kArrowColor;
    head_ = &scene.CreateObject("Head", &root_->transform());
    auto& cone = head_->AddBehaviour<engine::MeshRenderer>();
    cone.primitive = engine::PrimitiveType::Cone;
    cone.color = kArrowColor;
}

void HintArrowSystem::Execute() {
    GameEntity* shape = nullptr;
    for (ecs::Entity* e : hinted_) {
        shape = static_cast<GameEntity*>(e);
        break;
    }
    const RailJoint* target = shape != nullptr ? shape->hintTarget()->target : nullptr;
    if (target == nullptr || !shape->hasTransform()) {
        if (root_ != nullptr && root_->activeSelf()) {
            root_->SetActive(false);
        }
        return;
    }
    if (root_ == nullptr) {
        Make();
    }
    root_->SetActive(true);

    const glm::vec3 from = shape->transform()->value->position();
    const glm::vec3 to = target->transform().position();
    glm::vec3 along = to - from;
    along.y = 0.0f;
    const float distance = glm::length(along);
    if (distance < 1e-4f) {
        root_->SetActive(false);
        return;
    }
    const glm::vec3 direction = along / distance;
    // It breathes and nudges forward, so the eye finds it.
    const float phase = std::sin(2.0f * kPi * PulseHertz * engine::Time::time());
    const float nudge = 0.12f * (0.5f + 0.5f * phase);
    const float grow = 1.0f + 0.12f * phase;
    const float y = std::max(from.y, to.y) + kLift;
    const glm::vec3 start = glm::vec3(from.x, y, from.z) + direction * (kClearShape + nudge);
    const float length = std::max(0.2f, distance - kClearShape - kClearJoint);
    const float shaftLength = std::max(0.05f, length - kHeadLength);

    // The cube's z along the rail; the cone's tip (its +y) turned onto +z first, which leaves
    // its local z upright, where a small scale makes the head a flat one.
    const glm::quat yaw =
        glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat tipForward = yaw * glm::angleAxis(kPi * 0.5f, glm::vec3(1.0f, 0.0f, 0.0f));
    shaft_->transform().position(start + direction * (shaftLength * 0.5f));
    shaft_->transform().rotation(yaw);
    shaft_->transform().localScale(
        glm::vec3(kShaftWidth * grow, kShaftWidth * 0.5f * grow, shaftLength));
    head_->transform().position(start + direction * (shaftLength + kHeadLength * 0.5f));
    head_->transform().rotation(tipForward);
    head_->transform().localScale(
        glm::vec3(kHeadWidth * grow, kHeadLength, kHeadWidth * 0.35f * grow));
}

}  // namespace Core::Play
