/*
 * Reacts to entities that gain a ShapeReference: Filter keeps the shapes among them, and Execute
 * looks for a ShapeSprite entity whose name equals the visual name of the shape's template. The
 * sprite found is enabled and the shape is flagged, so a shape that already carries the flag is
 * passed over.
 */
#include "src/gameplay/shape_sprite_showcase.h"

#include "src/gameplay/shape.h"

ShapeSpriteShowcase::ShapeSpriteShowcase(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game),
      shapeSprites(&contexts.game.GetGroup(GameMatcher::ShapeSprite())) {}

std::unique_ptr<ecs::Collector> ShapeSpriteShowcase::GetTrigger(ecs::Context& context) {
    return std::make_unique<ecs::Collector>(context.GetGroup(GameMatcher::ShapeReference()),
                                            ecs::GroupEvent::Added);
}

bool ShapeSpriteShowcase::Filter(GameEntity& entity) {
    return entity.isShape();
}

void ShapeSpriteShowcase::Execute(std::vector<GameEntity*>& entities) {
    shapeSprites->GetEntities(sprites_);
    for (GameEntity* shape : entities) {
        const Shape* shapeTemplate =
            shape->hasShapeReference() ? shape->shapeReference()->shapeRef : nullptr;
        if (shapeTemplate == nullptr) {
            continue;
        }
        const std::string visual = shapeTemplate->shapeVisualName();
        for (GameEntity* sprite : sprites_) {
            // Tested before each sprite, so the flag set by a match ends the search: of two
            // sprites with the same name, only the first is shown.
            if (shape->isShapeSpriteSet()) {
                break;
            }
            if (sprite->hasShapeSpriteName() && sprite->shapeSpriteName()->shapeName == visual) {
                sprite->ReplaceSceneObjectEnabled(true);
                shape->isShapeSpriteSet(true);
            }
        }
    }
    sprites_.clear();
}
