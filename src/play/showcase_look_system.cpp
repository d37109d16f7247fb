#include "src/play/showcase_look_system.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "src/gameplay/shape.h"

namespace Core::Play {

ShowcaseLookSystem::ShowcaseLookSystem(Contexts& contexts)
    : contexts_(contexts), sprites_(contexts.game.GetGroup(GameMatcher::ShapeSpriteName())) {}

void ShowcaseLookSystem::Match() {
    pictures_.clear();
    for (ecs::Entity* e : sprites_) {
        auto* sprite = static_cast<GameEntity*>(e);
        Picture picture;
        picture.sprite = sprite;
        if (sprite->hasTransform() && sprite->transform()->value != nullptr) {
            picture.renderer =
                sprite->transform()->value->sceneObject().GetBehaviour<engine::SpriteRenderer>();
        }
        const std::string& name = sprite->shapeSpriteName()->shapeName;
        for (const GameEntity* shape : level_.shapes()) {
            const Shape* own = shape->shapeReference()->shapeRef;
            if (own != nullptr && own->shapeVisualName() == name && shape->hasShapeColor()) {
                picture.inLevel = true;
                picture.color = shape->shapeColor()->colorValue;
                break;
            }
        }
        pictures_.push_back(picture);
    }
    spriteCount_ = sprites_.count();
}

void ShowcaseLookSystem::Execute() {
    const bool following = level_.Follow(contexts_);
    if (level_.rebuilt() || sprites_.count() != spriteCount_ || following != following_) {
        following_ = following;
        Match();
    }
    for (const Picture& picture : pictures_) {
        if (picture.renderer == nullptr) {
            continue;
        }
        picture.renderer->outlineOnly = picture.inLevel && !picture.sprite->isColoredSprite();
        picture.renderer->outlineColor = picture.color;
        picture.renderer->outlineWidth = OutlineWidth;
    }
}

}  // namespace Core::Play
