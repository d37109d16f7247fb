#include "engine/runtime/engine_state.h"

#include <algorithm>

namespace engine {
namespace {

// Outside the state on purpose: hooks and slot numbers are fixed for the process.
std::vector<EngineState::ResetHook>& Hooks() {
    static auto* hooks = new std::vector<EngineState::ResetHook>();
    return *hooks;
}

std::size_t g_slotCount = 0;
int g_resets = 0;

// Never destroyed, so destructors of other statics that log or look up a scene at exit still
// find the engine in place.
EngineState* g_state = nullptr;

}  // namespace

EngineState& EngineState::Get() {
    if (g_state == nullptr) {
        g_state = new EngineState();
    }
    return *g_state;
}

std::size_t EngineState::NextSlotIndex() {
    return g_slotCount++;
}

void* EngineState::Make(std::size_t index, CreateFn create, DestroyFn destroy,
                        TearDownFn tearDown) {
    // The object is made before it is entered: a constructor that asks for another slot may
    // grow the table, and one that asks for its own type gets a whole object, not a half-made one.
    void* object = create();
    if (index >= slots_.size()) {
        slots_.resize(std::max(index + 1, g_slotCount));
    }
    Entry& entry = slots_[index];
    if (entry.object != nullptr) {
        destroy(object);
        return entry.object;
    }
    entry = Entry{object, destroy, tearDown};
    made_.push_back(index);
    return object;
}

void EngineState::TearDown() {
    // Slots made during a tear-down (an OnDestroy that logs for the first time) land behind the
    // walk; they are only destroyed.
    for (std::size_t i = made_.size(); i-- > 0;) {
        const Entry& entry = slots_[made_[i]];
        if (entry.object != nullptr && entry.tearDown != nullptr) {
            entry.tearDown(entry.object);
        }
    }
}

EngineState::~EngineState() {
    for (std::size_t i = made_.size(); i-- > 0;) {
        Entry& entry = slots_[made_[i]];
        if (entry.object != nullptr) {
            void* object = entry.object;
            entry.object = nullptr;
            entry.destroy(object);
        }
    }
}

void EngineState::Reset() {
    EngineState* old = g_state;
    if (old != nullptr) {
        old->TearDown();
        // Anything the old slots do while they go (a closing file that logs) reaches the fresh
        // state, never a half-destroyed one.
        g_state = new EngineState();
        delete old;
    }
    ++g_resets;
    for (ResetHook hook : Hooks()) {
        hook();
    }
}

void EngineState::AddResetHook(ResetHook hook) {
    if (hook == nullptr) {
        return;
    }
    auto& hooks = Hooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) {
        hooks.push_back(hook);
    }
}

int EngineState::resetCount() {
    return g_resets;
}

}  // namespace engine
