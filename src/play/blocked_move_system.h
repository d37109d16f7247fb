#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "ecs/group.h"
#include "ecs/systems.h"

class Contexts;
class GameEntity;
namespace engine {
class AudioClip;
class MeshRenderer;
}  // namespace engine

namespace Core::Play {

// Answers a release that moves nothing. After the game's own targeting has run, a selected
// shape that stood still before the release and is still standing (no rail within 45 degrees,
// a one-way rail the other way), or that was sent toward a joint another shape holds (it will
// bounce back), gives a short shake and the soft "blocked" sound plays. The release is the one
// the targeting heard: while the game is started and no victory is pending, of a gesture that
// did not begin on the UI, and only when the pointer's ray meets the level.
//
// The shake moves only how the shape is drawn (its meshes' draw offset), never the shape: the
// game's movement and selection see it where it is.
class BlockedMoveSystem final : public ecs::IExecuteSystem {
public:
    static constexpr float ShakeSeconds = 0.36f;
    static constexpr float ShakeAmplitude = 0.15f;  // world units, side to side
    static constexpr float ShakeHertz = 9.0f;
    static constexpr float Volume = 0.6f;
    static constexpr float Pitch = 1.0f;

    explicit BlockedMoveSystem(Contexts& contexts);
    void Execute() override;

    // How many blocked releases were answered (for tests and the report of a run).
    int answered() const { return answered_; }

private:
    struct Shake {
        GameEntity* shape = nullptr;
        int creation = -1;
        float start = 0.0f;
    };
    void Answer(GameEntity& shape);
    void Animate();
    void Offset(GameEntity& shape, const glm::vec3& offset);
    bool WasTravelling(const GameEntity* shape) const;

    Contexts& contexts_;
    ecs::Group& selected_;
    ecs::Group& travelling_;
    engine::AudioClip* blocked_ = nullptr;
    std::vector<GameEntity*> travellingBefore_;  // at the end of the last frame
    std::vector<GameEntity*> buffer_;
    std::vector<Shake> shakes_;
    std::vector<engine::MeshRenderer*> meshes_;
    int answered_ = 0;
};

}  // namespace Core::Play
