/*
 * Switches the showcase pictures between outline and fill. Match builds a list that pairs each
 * sprite with its renderer, its rectangle and the level shape of the same name. Execute lets
 * level_ follow the current level first, rebuilds the list only on a change, then writes every
 * picture's look each frame, since the coloured flag and the screen rectangle can change without a
 * rebuild.
 */
#include "src/play/showcase_look_system.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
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
            engine::SceneObject& object = sprite->transform()->value->sceneObject();
            picture.renderer = object.GetBehaviour<engine::SpriteRenderer>();
            picture.rect = object.GetBehaviour<engine::RectTransform>();
        }
        const std::string& name = sprite->shapeSpriteName()->shapeName;
        // The first shape with this visual name and a colour decides the outline. If none is
        // found, inLevel stays false and the picture is drawn filled.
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
    // spriteCount_ starts at -1, which no group can count, so the first frame builds the list.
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
        float across = ReferenceSize;
        if (picture.rect != nullptr) {
            // The picture fills its rectangle, so it keeps its place in the row on any screen.
            const engine::Rect r = picture.rect->screenRect();
            across = std::min(r.width, r.height);
            picture.renderer->size = {across, across};
        }
        // The outline thins with the picture: 42 across gives 7 * 42 / 84 = 3.5. Without a
        // rectangle it stays 7.
        picture.renderer->outlineWidth = OutlineWidth * across / ReferenceSize;
    }
}

}  // namespace Core::Play
