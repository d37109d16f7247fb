/*
 * Provides the entity, component and context types that the tests share. The constants in C number
 * the components, and testInfo lists names and factories in that same order, so an index means the
 * same thing in matchers, entities and printed text. The typed helpers on TestEntity fill a
 * component and pass it to the general Entity calls, which is how the tests set off group events.
 * TestContext ties these together by giving its base the component table and a factory for
 * TestEntity.
 */
#pragma once

// A small hand-written context for the framework's tests: five component kinds, two of them
// flags, and an entity type with a couple of typed helpers.

#include <memory>
#include <string>

#include "ecs/context.h"

namespace ecs::test {

struct PositionComponent : IComponent {
    int x = 0;
    int y = 0;
};
struct NameComponent : IComponent {
    std::string value;
};
struct HealthComponent : IComponent {
    int value = 0;
};
struct FrozenComponent : IComponent {};  // flag
struct HiddenComponent : IComponent {};  // flag

namespace C {
// These are positions in both lists of testInfo, so a new component needs the next number and an
// entry at the same place in each list.
constexpr int Position = 0;
constexpr int Name = 1;
constexpr int Health = 2;
constexpr int Frozen = 3;
constexpr int Hidden = 4;
}  // namespace C

// Returns the base pointer so that the factories of all component types share one signature and
// fit one table.
template <class T>
std::unique_ptr<IComponent> make() {
    return std::make_unique<T>();
}

inline ContextInfo testInfo() {
    return ContextInfo{
        "Test",
        {"Position", "Name", "Health", "Frozen", "Hidden"},
        {
            {"Test.PositionComponent", &make<PositionComponent>},
            {"Test.NameComponent", &make<NameComponent>},
            {"Test.HealthComponent", &make<HealthComponent>},
            {"Test.FrozenComponent", &make<FrozenComponent>},
            {"Test.HiddenComponent", &make<HiddenComponent>},
        },
    };
}

class TestEntity : public Entity {
public:
    void AddPosition(int x, int y) {
        auto c = CreateComponent<PositionComponent>(C::Position);
        c->x = x;
        c->y = y;
        // Added only after its fields are set, since listeners may read them during the call, as
        // an index does to get its key.
        AddComponent(C::Position, std::move(c));
    }
    void ReplacePosition(int x, int y) {
        auto c = CreateComponent<PositionComponent>(C::Position);
        c->x = x;
        c->y = y;
        ReplaceComponent(C::Position, std::move(c));
    }
    const PositionComponent* position() const {
        return static_cast<const PositionComponent*>(GetComponent(C::Position));
    }
    void AddHealth(int value) {
        auto c = CreateComponent<HealthComponent>(C::Health);
        c->value = value;
        AddComponent(C::Health, std::move(c));
    }
    void ReplaceHealth(int value) {
        auto c = CreateComponent<HealthComponent>(C::Health);
        c->value = value;
        ReplaceComponent(C::Health, std::move(c));
    }
    void AddName(std::string value) {
        auto c = CreateComponent<NameComponent>(C::Name);
        c->value = std::move(value);
        AddComponent(C::Name, std::move(c));
    }
    bool isFrozen() const { return HasComponent(C::Frozen); }
    void isFrozen(bool value) {
        // Setting the current state again does nothing, so the flag is not added twice, nor
        // removed when absent.
        if (value == isFrozen()) {
            return;
        }
        if (value) {
            AddComponent(C::Frozen, CreateComponent(C::Frozen));
        } else {
            RemoveComponent(C::Frozen);
        }
    }
};

class TestContext : public TypedContext<TestEntity> {
public:
    TestContext()
        : TypedContext(testInfo(), [] { return std::unique_ptr<Entity>(new TestEntity); }) {}
};

inline Matcher matcherOf(std::initializer_list<int> allOf) {
    Matcher m = Matcher::AllOf(allOf);
    // The matcher keeps using the name list after this function returns, so the list must be
    // static.
    static const ContextInfo info = testInfo();
    m.componentNames(&info.componentNames);
    return m;
}

}  // namespace ecs::test
