#pragma once

#include <vector>

#include "ecs/group.h"
#include "ecs/systems.h"
#include "engine/render/color.h"
#include "src/play/live_level.h"

class Contexts;
class GameEntity;
namespace engine {
class RectTransform;
class SpriteRenderer;
}

namespace Core::Play {

// The showcase row's look: a picture whose shape is in the level is drawn as an outline in that
// shape's colour while the showcase does not show it coloured (the shape is away from its
// slot), and filled as the showcase colours it once the shape is home. The row's colours and
// visibility stay the showcase's own; this chooses fill or outline, and sizes each picture to
// fill its rectangle in the row (so it follows the canvas's scale, as the row's panels do).
class ShowcaseLookSystem final : public ecs::IExecuteSystem {
public:
    static constexpr float OutlineWidth = 7.0f;  // pixels, for pictures ReferenceSize across
    static constexpr float ReferenceSize = 84.0f;

    explicit ShowcaseLookSystem(Contexts& contexts);
    void Execute() override;

private:
    struct Picture {
        GameEntity* sprite = nullptr;
        engine::SpriteRenderer* renderer = nullptr;
        engine::RectTransform* rect = nullptr;  // the picture's place in the row, when in a canvas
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
