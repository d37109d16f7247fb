#pragma once

#include "ecs/entity.h"
#include "engine/scene/behaviour.h"
#include "src/core/extension/view_object.h"

class GameEntity;
class UiEntity;

namespace Core::Extension {

// Base of every scene behaviour that follows an entity. Init links the scene object to the
// entity and subscribes to the entity's destruction, which then takes the scene object down too.
// Destroying the scene object by other means leaves the entity alive.
class BehAdv : public engine::Behaviour, public IViewObject, private ecs::IEntityDestroyListener {
public:
    // Unhooks too: OnDestroy does not run for a behaviour that never woke (its object was
    // inactive all along), nor its base part when a subclass's OnDestroy leaves it out.
    ~BehAdv() override;

    void Init(ecs::Entity* iEntity) override;
    void OnDestroyEntity(ecs::Entity* iEntity) override;

protected:
    // A scene object that goes away before its entity must not leave a listener behind on it.
    void OnDestroy() override;

private:
    void OnEntityDestroyed(ecs::Entity& entity) override { OnDestroyEntity(&entity); }
    // Lets go of the entity: its destroy listener and the link. Nothing when not linked.
    void Unhook();

    ecs::Entity* subscribed_ = nullptr;
};

// Follows a Game entity: records the scene object's transform and identity number on it.
class BehAdvGame : public BehAdv {
public:
    void Init(ecs::Entity* iEntity) override;
    ::GameEntity* GameEntity() const { return gameEntity_; }

private:
    ::GameEntity* gameEntity_ = nullptr;
};

// A level piece: marked for removal when the next level is loaded.
class BehAdvGameLevelCleanup : public BehAdvGame {
public:
    void Init(ecs::Entity* iEntity) override;
    ::GameEntity* entity() const { return entity_; }

private:
    ::GameEntity* entity_ = nullptr;
};

// Follows a Ui entity: records the rectangle transform and identity number on it.
class BehAdvUi : public BehAdv {
public:
    void Init(ecs::Entity* iEntity) override;
    UiEntity* UIEntity() const { return uiEntity_; }

private:
    UiEntity* uiEntity_ = nullptr;
};

}  // namespace Core::Extension
