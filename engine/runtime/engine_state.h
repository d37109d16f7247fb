#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Everything the engine keeps for the whole process (the current scene, time, input, the log,
// the GUI, preferences, report sections, buttons, the behaviour registry, prefab templates, the
// random source, the screen, the application) lives in one object, behind the static facades
// (`Time`, `Input`, `Log`, ...). Each piece keeps its state in a slot of its own type:
//
//   struct ClockState { double now = 0.0; };          // in the piece's .cpp
//   ClockState& State() { return EngineState::Slot<ClockState>(); }
//
// A slot is made (value-initialised) on first use and thrown away by Reset, so a new piece needs
// no entry in any reset list. Pieces in other libraries (engine/gui, engine/desktop, the game)
// use the same call. A slot type may have a `void TearDown()` member: Reset calls it, in the
// reverse order the slots were made, while every slot is still in place (a scene clears its
// objects there, so their OnDestroy still sees the log and the registries).
class EngineState {
public:
    // Back to the state at start: app::Run and every test fixture call it.
    static void Reset();

    template <class T>
    static T& Slot() {
        const std::size_t index = SlotIndex<T>();
        EngineState& state = Get();
        if (index >= state.slots_.size() || state.slots_[index].object == nullptr) {
            return *static_cast<T*>(state.Make(index, &Create<T>, &Destroy<T>, TearDownOf<T>()));
        }
        return *static_cast<T*>(state.slots_[index].object);
    }

    // Called after every Reset, in the order they were added (the same hook twice counts once).
    // For a piece that must do more than drop its slot, such as telling a device.
    using ResetHook = void (*)();
    static void AddResetHook(ResetHook hook);

    // How many times Reset ran (tests).
    static int resetCount();

private:
    using CreateFn = void* (*)();
    using DestroyFn = void (*)(void*);
    using TearDownFn = void (*)(void*);

    struct Entry {
        void* object = nullptr;
        DestroyFn destroy = nullptr;
        TearDownFn tearDown = nullptr;
    };

    static EngineState& Get();
    static std::size_t NextSlotIndex();
    void* Make(std::size_t index, CreateFn create, DestroyFn destroy, TearDownFn tearDown);
    void TearDown();
    ~EngineState();

    template <class T>
    static std::size_t SlotIndex() {
        static const std::size_t index = NextSlotIndex();
        return index;
    }
    template <class T>
    static void* Create() {
        return new T();
    }
    template <class T>
    static void Destroy(void* object) {
        delete static_cast<T*>(object);
    }
    template <class T>
    static TearDownFn TearDownOf() {
        if constexpr (requires(T& t) { t.TearDown(); }) {
            return [](void* object) { static_cast<T*>(object)->TearDown(); };
        } else {
            return nullptr;
        }
    }

    std::vector<Entry> slots_;
    std::vector<std::size_t> made_;  // slot indices in the order they were made
};

}  // namespace engine
