#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"
#include "engine/render/color.h"
#include "src/play/live_level.h"

class Contexts;
class GameEntity;
namespace engine {
class SpriteRenderer;
}

namespace Core::Play {

// The showcase row's look: a picture whose shape is in the level is drawn as an outline in that
// shape's colour while the showcase does not show it coloured (the shape is away from its
// slot), and filled as the showcase colours it once the shape is home. The row's colours and
// visibility stay the showcase's own; this only chooses fill or outline.
class ShowcaseLookSystem final : public ecs::IExecuteSystem {
public:
    static constexpr float OutlineWidth = 7.0f;  // pixels, for pictures about 84 across

    explicit ShowcaseLookSystem(Contexts& contexts);
    void Execute() override;

private:
    struct Picture {
        GameEntity* sprite = nullptr;
        engine::SpriteRenderer* renderer = nullptr;
        bool inLevel = false;
        engine::Color color;
    };
    void Match();

    Contexts& contexts_;
    ecs::Group& sprites_;
    LiveLevel level_;
    std::vector<Picture> pictures_;
    int spriteCount_ = -1;
    bool following_ = false;
};

}  // namespace Core::Play
