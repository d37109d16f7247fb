/*
 * Ties a scene object to an entity and undoes the tie from whichever side ends first. Init links
 * and subscribes; the entity's destruction then arrives in OnDestroyEntity, which destroys the
 * scene object, while a scene object that goes first lets go through Unhook. subscribed_ is
 * non-null only while there is something to undo, so the later clean-up calls do nothing.
 * Subclasses run the base Init before they record their own data on the entity.
 */
#include "src/core/extension/beh_adv.h"

#include <stdexcept>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "generated/contexts.h"
#include "src/core/extension/entity_link.h"

namespace Core::Extension {
namespace {

template <class TEntity>
TEntity* RequireEntity(ecs::Entity* iEntity, const char* behaviour, const char* contextName) {
    // The cast gives null both for a null entity and for one of another context; the message tells
    // the two apart.
    auto* entity = dynamic_cast<TEntity*>(iEntity);
    if (entity == nullptr) {
        throw std::invalid_argument(
            std::string(behaviour) + ".Init needs an entity of the " + contextName +
            " context, got " +
            (iEntity ? iEntity->contextInfo().name + " entity" : std::string("none")));
    }
    return entity;
}

}  // namespace

void BehAdv::Init(ecs::Entity* iEntity) {
    if (iEntity == nullptr) {
        throw std::invalid_argument("BehAdv.Init needs an entity");
    }
    // Link throws for an object that is linked already, so a second Init stops here, before it
    // adds another listener or overwrites subscribed_.
    EntityLink::Link(sceneObject(), *iEntity);
    iEntity->AddDestroyListener(this);
    subscribed_ = iEntity;
}

void BehAdv::OnDestroyEntity(ecs::Entity* iEntity) {
    iEntity->RemoveDestroyListener(this);
    // Cleared before Destroy, so that the Unhook calls from OnDestroy and the destructor return at
    // once.
    subscribed_ = nullptr;
    EntityLink::Unlink(sceneObject());
    engine::Destroy(sceneObject());
}

BehAdv::~BehAdv() {
    Unhook();
}

void BehAdv::OnDestroy() {
    Unhook();
}

void BehAdv::Unhook() {
    if (subscribed_ == nullptr) {
        return;
    }
    // The link retains the entity, so it is still there to be told.
    subscribed_->RemoveDestroyListener(this);
    subscribed_ = nullptr;
    EntityLink::Unlink(sceneObject());
}

void BehAdvGame::Init(ecs::Entity* iEntity) {
    // Checked before linking, so a wrong call leaves nothing behind.
    ::GameEntity* entity = RequireEntity<::GameEntity>(iEntity, "BehAdvGame", "Game");
    BehAdv::Init(iEntity);
    gameEntity_ = entity;
    entity->AddTransform(&transform());
    entity->AddHashCode(sceneObject().GetInstanceID());
}

void BehAdvGameLevelCleanup::Init(ecs::Entity* iEntity) {
    BehAdvGame::Init(iEntity);
    // The base Init has either set the Game entity or thrown, so this is not null.
    entity_ = GameEntity();
    entity_->isGameLevelCleanup(true);
}

void BehAdvUi::Init(ecs::Entity* iEntity) {
    ::UiEntity* entity = RequireEntity<::UiEntity>(iEntity, "BehAdvUi", "Ui");
    BehAdv::Init(iEntity);
    uiEntity_ = entity;
    entity->AddRectTransform(sceneObject().GetBehaviour<engine::RectTransform>());
    entity->AddHashCode(sceneObject().GetInstanceID());
}

}  // namespace Core::Extension
