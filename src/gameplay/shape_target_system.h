#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "ecs/group.h"
#include "ecs/systems.h"

class Contexts;
class GameEntity;
class RailJoint;
namespace Core::Audio {
class AudioConfig;
}

// Release: sends each selected shape toward the neighbouring joint whose direction from the
// shape is closest to the release point's, if that is within 45 degrees.
class ShapeTargetSystem final : public ecs::IExecuteSystem {
public:
    static constexpr float MaxAngle = 45.0f;

    struct angleRefs {
        float angle = 0.0f;
        RailJoint* railRef = nullptr;
    };

    explicit ShapeTargetSystem(Contexts& contexts);
    void Execute() override;

    // The release handling of one selected shape for a release at `releasePoint` (world).
    void Target(GameEntity& shape, const glm::vec3& releasePoint);
    void ClearLists() {
        angleRefsList.clear();
        angleToJoints.clear();
    }

private:
    void SendTo(GameEntity& shape, RailJoint& joint);

    Contexts* _context;
    ecs::Group* selectedShapeEntities;
    ecs::Group* shapeSprites;
    Core::Audio::AudioConfig* _audioConfig;
    std::vector<float> angleToJoints;
    std::vector<angleRefs> angleRefsList;
    std::vector<GameEntity*> selected_;  // reused: the selection of one release
};
