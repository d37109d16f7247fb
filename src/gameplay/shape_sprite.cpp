/*
 * Ties a showcase picture to its entity: Init adds the components, and the listener methods apply
 * their values to the renderer and the scene object.
 */
#include "src/gameplay/shape_sprite.h"

#include "engine/render/sprite_renderer.h"

void ShapeSprite::Init(ecs::Entity* iEntity) {
    BehAdvGame::Init(iEntity);
    // Fetched before the listeners are added, since OnShapeColor skips a null renderer.
    spriteRenderer = GetBehaviour<engine::SpriteRenderer>();
    ::GameEntity* e = GameEntity();
    // Listening first: the components added below are announced to this sprite.
    e->AddShapeColorListener(this);
    e->AddGameSceneObjectEnabledListener(this);
    e->isShapeSprite(true);
    e->AddShapeSpriteName(sceneObject().name());
    e->AddShapeColor(spriteRenderer != nullptr ? spriteRenderer->color
                                               : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Pictures start hidden, through OnSceneObjectEnabled.
    e->AddSceneObjectEnabled(false);
}

void ShapeSprite::OnShapeColor(::GameEntity& /*entity*/, const engine::Color& colorValue) {
    if (spriteRenderer != nullptr) {
        spriteRenderer->color = colorValue;
    }
}

void ShapeSprite::OnSceneObjectEnabled(::GameEntity& /*entity*/, bool value) {
    sceneObject().SetActive(value);
}
