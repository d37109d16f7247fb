#pragma once

#include "generated/contexts.h"
#include "src/core/extension/beh_adv.h"

namespace engine {
class SpriteRenderer;
}

// One picture of the showcase row on the game screen. It shows its colour and visibility as its
// entity's ShapeColor and SceneObjectEnabled say; it lives for the whole run.
class ShapeSprite : public Core::Extension::BehAdvGame,
                    public IShapeColorListener,
                    public IGameSceneObjectEnabledListener {
public:
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void Init(ecs::Entity* iEntity) override;
    void OnShapeColor(::GameEntity& entity, const engine::Color& colorValue) override;
    void OnSceneObjectEnabled(::GameEntity& entity, bool value) override;
};
