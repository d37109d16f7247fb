#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ecs/component.h"
#include "ecs/context_info.h"
#include "ecs/detail/first_error.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "ecs/matcher.h"

namespace ecs {

// A lookup from some component value to entities, owned by a context and found by name.
struct IEntityIndex {
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const = 0;
};

// A container of the entities of one kind. It creates, destroys and reuses entity objects, keeps
// one group per matcher current, and holds the component pools.
//
// Invariants:
// - Entities are numbered from the start index upward in creation order; Reset() destroys them
//   all and starts the numbering again.
// - Every entity object the context made lives until the context dies; a destroyed one waits in
//   the reusable list once no holder retains it, and CreateEntity() takes from there first. After
//   warm-up, creating and destroying entities allocates nothing.
// - Each component index has a pool of instances released by Remove/Replace.
// - The context outlives its groups' users: collectors, systems and indices that listen to its
//   groups must be gone (or deactivated) before it is destroyed.
class Context {
public:
    using EntityFactory = std::unique_ptr<Entity> (*)();

    Context(ContextInfo info, EntityFactory factory, int startCreationIndex = 0);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const std::string& name() const { return info_.name; }
    const ContextInfo& contextInfo() const { return info_; }
    int totalComponents() const { return static_cast<int>(info_.componentNames.size()); }

    // A new or reused object: enabled, without components.
    Entity* CreateEntity();
    bool HasEntity(const Entity* e) const;
    int count() const { return static_cast<int>(live_.size()); }
    // The live entities; do not create or destroy entities while iterating.
    const std::vector<Entity*>& entities() const { return live_; }

    // Destroys every live entity. If destroy listeners throw, every entity is still destroyed and
    // the first error is rethrown at the end.
    void DestroyAllEntities();
    // Destroys every live entity and starts numbering at the start index again. Objects still
    // retained by holders stay so until released.
    void Reset();

    // The one group for the matcher (equal matchers share it), filled with the current matches.
    // A matcher without all-of and any-of indices is refused: it would match every entity, even
    // one without components.
    Group& GetGroup(const Matcher& matcher);

    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);     // Exception on a duplicate name
    IEntityIndex* GetEntityIndex(const std::string& name) const;  // Exception when unknown

    int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
    int retainedEntitiesCount() const { return retainedCount_; }

    std::string ToString() const { return info_.name; }

private:
    friend class Entity;

    // Entity -> context notifications; each keeps every group current before returning. They
    // loop by position: a listener may make new groups, which grows these lists.
    void componentAdded(Entity& e, int index, IComponent* component) {
        const auto& groups = groupsForIndex_[static_cast<std::size_t>(index)];
        detail::runEach([&] { return groups.size(); },
                        [&](std::size_t i) { groups[i]->handleEntity(e, index, component, true); });
    }
    void componentRemoved(Entity& e, int index, IComponent* previous) {
        const auto& groups = groupsForIndex_[static_cast<std::size_t>(index)];
        const bool canJoin = e.state_ == Entity::State::Live;
        detail::runEach(
            [&] { return groups.size(); },
            [&](std::size_t i) { groups[i]->handleEntity(e, index, previous, canJoin); });
    }
    void componentReplaced(Entity& e, int index, IComponent* previous, IComponent* next) {
        const auto& groups = groupsForIndex_[static_cast<std::size_t>(index)];
        detail::runEach([&] { return groups.size(); },
                        [&](std::size_t i) { groups[i]->updateEntity(e, index, previous, next); });
    }
    std::unique_ptr<IComponent> popComponent(int index);
    // Takes the instance over (it is deleted if the pool cannot grow). Inline: it is half of
    // every replace.
    [[gnu::always_inline]] void pushComponent(int index, IComponent* released) {
        std::unique_ptr<IComponent> component(released);
        auto& pool = pools_[static_cast<std::size_t>(index)];
        notePush(poolOrders_[static_cast<std::size_t>(index)], pool.empty(),
                 !pool.empty() && std::less<const IComponent*>()(pool.back().get(), released));
        pool.push_back(std::move(component));
    }
    void entityDisabled(Entity& e);  // after its components are gone, before listeners hear
    void entityFinished(Entity& e);  // after listeners: to the retained or the reusable state
    void entityReleased(Entity& e);  // last holder of a retained entity let go
    void restoreMemoryOrder();
    void pushReusable(Entity& e);
    void attachRow(Entity& e);

    // Which way a stack's pushes have run, so that restoring memory order is a reversal or
    // nothing in the common cases and a sort only after a real shuffle.
    enum class PushOrder : unsigned char { Unknown, Rising, Falling, Mixed };
    static void notePush(PushOrder& order, bool empty, bool rising);

    // Declaration order is destruction order in reverse: indices listen to groups, groups point
    // at entity objects.
    ContextInfo info_;
    EntityFactory factory_;
    int startCreationIndex_;
    int nextCreationIndex_;
    // The rows of the entity objects (presence words, then one slot per component index), in
    // blocks of kRowsPerBlock objects, so that growing the table never moves a row. A slot owns
    // the instance it holds; the context deletes what is left in them when it goes.
    static constexpr int kRowsPerBlock = 256;
    struct FreeRaw {
        void operator()(void* block) const noexcept { ::operator delete(block); }
    };
    std::size_t rowWords() const;
    std::vector<std::unique_ptr<void, FreeRaw>> rowBlocks_;
    std::vector<std::unique_ptr<EntityExtras[]>> extraBlocks_;  // the same blocks of slots
    std::vector<std::unique_ptr<Entity>> objects_;  // by slot
    std::vector<Entity*> live_;
    std::vector<Entity*> reusable_;
    PushOrder reusableOrder_ = PushOrder::Unknown;  // by slot
    int retainedCount_ = 0;
    std::vector<std::vector<std::unique_ptr<IComponent>>> pools_;  // by component index
    std::vector<PushOrder> poolOrders_;                            // by address, by index
    std::unordered_map<Matcher, std::unique_ptr<Group>> groups_;
    std::vector<std::vector<Group*>> groupsForIndex_;
    std::map<std::string, std::unique_ptr<IEntityIndex>, std::less<>> entityIndices_;
};

// Base of generated contexts: the same context, handing out the generated entity type.
template <class TEntity>
class TypedContext : public Context {
public:
    using Context::Context;
    TEntity* CreateEntity() { return static_cast<TEntity*>(Context::CreateEntity()); }
};

}  // namespace ecs
