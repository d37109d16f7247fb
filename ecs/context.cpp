/*
 * Makes, recycles and tracks the entity objects of one context. An object comes from the factory
 * once and keeps its slot and its row of component slots; after that it moves between live_ and
 * reusable_, or is only counted in retainedCount_ while owners still hold it after its
 * destruction. Entity::Destroy() drives the way back through entityDisabled() and then
 * entityFinished(). Groups are filled once from live_ and registered under the indices of their
 * matcher, which is how later component changes reach them.
 */
#include "ecs/context.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>

#include "ecs/detail/first_error.h"
#include "ecs/exception.h"

namespace ecs {

Context::Context(ContextInfo info, EntityFactory factory, int startCreationIndex)
    : info_(std::move(info)),
      factory_(factory),
      startCreationIndex_(startCreationIndex),
      nextCreationIndex_(startCreationIndex) {
    if (factory_ == nullptr) {
        throw Exception("Context " + info_.name + " needs an entity factory.");
    }
    // popComponent() uses an index bounded by the names to read the types, so both lists must have
    // the same length.
    if (info_.componentTypes.size() != info_.componentNames.size()) {
        throw Exception("Context " + info_.name + " has " +
                        std::to_string(info_.componentNames.size()) + " component names but " +
                        std::to_string(info_.componentTypes.size()) + " component types.");
    }
    if (info_.componentNames.size() > static_cast<std::size_t>(Entity::kMaxComponentKinds)) {
        throw Exception("Context " + info_.name + " has " +
                        std::to_string(info_.componentNames.size()) +
                        " component kinds; at most " +
                        std::to_string(Entity::kMaxComponentKinds) + " are possible.");
    }
    // The outer vector must keep this size: attachRow() gives every entity a pointer to its data,
    // which a later resize would leave dangling.
    pools_.resize(info_.componentNames.size());
    poolOrders_.resize(info_.componentNames.size(), PushOrder::Unknown);
    groupsForIndex_.resize(info_.componentNames.size());
}

Context::~Context() {
    // Indices listen to groups; they go first.
    entityIndices_.clear();
    // Slots hold raw pointers, so no member destructor would delete these instances. The rows are
    // still allocated while this body runs.
    for (const std::unique_ptr<Entity>& e : objects_) {
        for (int index = 0; index < e->totalComponents_; ++index) {
            delete e->components_[index];
            e->components_[index] = nullptr;
        }
    }
}

// One 64-bit word for every 64 kinds, rounded up, plus one word per slot: 70 kinds take 2 + 70 =
// 72 words.
std::size_t Context::rowWords() const {
    const auto kinds = static_cast<std::size_t>(totalComponents());
    return (kinds + 63) / 64 + kinds;
}

// Both flags describe the stack before the push. Pops need no note, since dropping the top leaves
// the rest in the same order. Pushing slots 4, 2, 1 gives Unknown, Falling, Falling; a 3 on top
// then makes it Mixed, which lasts until the stack is empty or restored.
void Context::notePush(PushOrder& order, bool empty, bool rising) {
    const PushOrder step = rising ? PushOrder::Rising : PushOrder::Falling;
    if (empty) {
        order = PushOrder::Unknown;
    } else if (order == PushOrder::Unknown) {
        order = step;
    } else if (order != step) {
        order = PushOrder::Mixed;
    }
}

// A context that is refilled from empty hands its objects out in memory order again (lowest
// slot, lowest address first): after destruction in random order the reusable list and the
// pools are shuffled, and groups built from them would walk memory at random for as long as the
// entities live.
void Context::restoreMemoryOrder() {
    // Objects are taken from the back, so the lowest must come last and the stack must fall from
    // front to back. Unknown means at most one entry and needs no work.
    const auto restore = [](auto& stack, PushOrder& order, auto higher) {
        if (order == PushOrder::Rising) {
            std::reverse(stack.begin(), stack.end());
        } else if (order == PushOrder::Mixed) {
            std::sort(stack.begin(), stack.end(), higher);
        }
        order = PushOrder::Falling;
    };
    restore(reusable_, reusableOrder_,
            [](const Entity* a, const Entity* b) { return a->slot_ > b->slot_; });
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        // The arguments are swapped to put the highest address first. std::less orders pointers to
        // unrelated objects, which the built-in comparison does not guarantee.
        restore(pools_[i], poolOrders_[i], [](const auto& a, const auto& b) {
            return std::less<const IComponent*>()(b.get(), a.get());
        });
    }
}

// Finds the entity's row from slot_, which must be set already. Slot 600 lies in block 2, row 88,
// because 600 = 2 * 256 + 88.
void Context::attachRow(Entity& e) {
    const int kinds = totalComponents();
    const std::size_t rowBytes = rowWords() * sizeof(std::uint64_t);
    const auto block = static_cast<std::size_t>(e.slot_ / kRowsPerBlock);
    const auto row = static_cast<std::size_t>(e.slot_ % kRowsPerBlock);
    // Slots are given out one by one, so the first slot of a block is the one that finds it
    // absent.
    if (block == rowBlocks_.size()) {
        extraBlocks_.push_back(std::make_unique<EntityExtras[]>(kRowsPerBlock));
        // Zeroed raw memory: empty presence words and null slots.
        const std::size_t bytes = rowBytes * kRowsPerBlock;
        void* memory = ::operator new(bytes);
        std::memset(memory, 0, bytes);
        rowBlocks_.emplace_back(memory);
    }
    // The component slots start behind the presence words: with 70 kinds they begin 16 bytes into
    // a row of 576 bytes.
    auto* start = static_cast<std::byte*>(rowBlocks_[block].get()) + row * rowBytes;
    e.components_ = reinterpret_cast<IComponent**>(
        start + static_cast<std::size_t>((kinds + 63) / 64) * sizeof(std::uint64_t));
    e.extras_ = &extraBlocks_[block][row];
    e.totalComponents_ = static_cast<std::uint16_t>(kinds);
    e.pools_ = pools_.data();
}

// The order is noted before the push, while back() is still the previous top.
void Context::pushReusable(Entity& e) {
    notePush(reusableOrder_, reusable_.empty(),
             !reusable_.empty() && e.slot_ > reusable_.back()->slot_);
    reusable_.push_back(&e);
}

Entity* Context::CreateEntity() {
    Entity* e = nullptr;
    // Reordering waits until nothing is live, so ordinary create and destroy cycles do not pay for
    // a sort.
    if (live_.empty() && reusable_.size() > 1) {
        restoreMemoryOrder();
    }
    if (!reusable_.empty()) {
        e = reusable_.back();
        reusable_.pop_back();
    } else {
        std::unique_ptr<Entity> made = factory_();
        if (!made) {
            throw Exception("The entity factory of context " + info_.name + " returned null.");
        }
        made->context_ = this;
        // The slot is the object's position in objects_ and stays the same through every reuse.
        made->slot_ = static_cast<int>(objects_.size());
        attachRow(*made);
        e = made.get();
        objects_.push_back(std::move(made));
    }
    // The number is new for each life, unlike the slot. Starting at 0, create three entities,
    // destroy the second and create again: the object in slot 1 returns with creation index 3.
    e->creationIndex_ = nextCreationIndex_++;
    e->state_ = Entity::State::Live;
    e->extras_->livePosition = static_cast<int>(live_.size());
    live_.push_back(e);
    return e;
}

// The context is compared first, so extras_ is read only for an object that went through
// attachRow(). An entity being destroyed still counts until entityDisabled() sets its position to
// -1.
bool Context::HasEntity(const Entity* e) const {
    return e != nullptr && e->context_ == this && e->extras_->livePosition >= 0;
}

void Context::DestroyAllEntities() {
    detail::FirstError error;
    // Destroy() takes the entity out of live_, so this ends; a listener that creates entities
    // gets them destroyed too.
    while (!live_.empty()) {
        // Taking the last entity turns the swap-remove in entityDisabled() into a plain pop.
        Entity* e = live_.back();
        error.run([&] { e->Destroy(); });
    }
    error.rethrow();
}

void Context::Reset() {
    detail::FirstError error;
    error.run([&] { DestroyAllEntities(); });
    // The numbering restarts even when a listener threw, because the error is held back until the
    // end.
    nextCreationIndex_ = startCreationIndex_;
    error.rethrow();
}

Group& Context::GetGroup(const Matcher& matcher) {
    if (auto it = groups_.find(matcher); it != groups_.end()) {
        return *it->second;
    }
    // The lookup uses the caller's matcher while the stored key is this copy, so the names must
    // not count in matcher equality or hashing. Otherwise a second call would miss the group.
    Matcher named = matcher;
    named.componentNames(&info_.componentNames);
    if (matcher.allOfIndices().empty() && matcher.anyOfIndices().empty()) {
        throw Exception("Cannot make a group for " + named.ToString() + " in context " +
                            info_.name +
                            ": a matcher without all-of or any-of indices would match every "
                            "entity, even one without components.",
                        "Give the matcher an AllOf or AnyOf part.");
    }
    // These indices address groupsForIndex_ below, so they are checked before anything is
    // registered.
    for (int index : matcher.indices()) {
        if (index < 0 || index >= totalComponents()) {
            throw Exception("Cannot make a group for " + named.ToString() + " in context " +
                            info_.name + ": component index " + std::to_string(index) +
                            " is out of range (the context has " +
                            std::to_string(totalComponents()) + " component kinds).");
        }
    }
    auto group = std::unique_ptr<Group>(new Group(named));
    for (Entity* e : live_) {
        if (named.Matches(*e)) {
            group->addSilently(*e);
        }
    }
    Group& result = *group;
    // The raw pointers stay valid when groups_ rehashes, since each group is its own heap object.
    for (int index : matcher.indices()) {
        groupsForIndex_[static_cast<std::size_t>(index)].push_back(&result);
    }
    groups_.emplace(std::move(named), std::move(group));
    return result;
}

void Context::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    if (!index) {
        throw Exception("Cannot add a null entity index to context " + info_.name + ".");
    }
    const std::string& name = index->name();
    if (entityIndices_.count(name) != 0) {
        throw Exception(
            "Context " + info_.name + " already has an entity index named \"" + name + "\".",
            "Each entity index of a context needs its own name.");
    }
    entityIndices_.emplace(name, std::move(index));
}

// The result is never null, as AddEntityIndex() refuses null and an unknown name throws. The
// context keeps ownership.
IEntityIndex* Context::GetEntityIndex(const std::string& name) const {
    auto it = entityIndices_.find(name);
    if (it == entityIndices_.end()) {
        throw Exception("Context " + info_.name + " has no entity index named \"" + name + "\".",
                        "Add the index with AddEntityIndex() before looking it up.");
    }
    return it->second.get();
}

// A pooled instance still has the values of its last use, so the caller must set its fields. The
// index is not checked here.
std::unique_ptr<IComponent> Context::popComponent(int index) {
    auto& pool = pools_[static_cast<std::size_t>(index)];
    if (!pool.empty()) {
        std::unique_ptr<IComponent> component = std::move(pool.back());
        pool.pop_back();
        return component;
    }
    const ComponentType& type = info_.componentTypes[static_cast<std::size_t>(index)];
    // A missing create function matters only once the pool is empty.
    if (type.create == nullptr) {
        throw Exception("Context " + info_.name + " cannot create component " +
                        info_.componentNames[static_cast<std::size_t>(index)] +
                        ": its type has no create function.");
    }
    return type.create();
}

// With live entities A, B, C, D, disabling B moves D to position 1 and leaves A, D, C.
void Context::entityDisabled(Entity& e) {
    // Swap-remove from the live list.
    const auto position = static_cast<std::size_t>(e.extras_->livePosition);
    Entity* last = live_.back();
    live_[position] = last;
    last->extras_->livePosition = static_cast<int>(position);
    live_.pop_back();
    // This comes last because the entity may itself be the last one, and the line that updates
    // last would then overwrite the -1.
    e.extras_->livePosition = -1;
}

// The owners are counted only now, since destroy listeners may have retained or released the
// entity.
void Context::entityFinished(Entity& e) {
    if (e.ownerCount_ == 0) {
        e.state_ = Entity::State::Reusable;
        pushReusable(e);
    } else {
        e.state_ = Entity::State::Retained;
        ++retainedCount_;
    }
}

// Meant for the Retained state only, as the count it lowers was raised by entityFinished().
void Context::entityReleased(Entity& e) {
    --retainedCount_;
    e.state_ = Entity::State::Reusable;
    pushReusable(e);
}

}  // namespace ecs
