/*
 * Translates between layer names, numbers and masks using one table held in the engine state.
 * Lookups scan the table in order, and SetName refuses duplicates so that a name leads to one
 * layer.
 */
#include "engine/scene/layer.h"

#include <array>

#include "engine/runtime/engine_state.h"

namespace engine {
namespace {

struct LayerNames {
    std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[Layers::kDefault] = "Default";
        n[Layers::kIgnoreRaycast] = "Ignore Raycast";
        n[Layers::kUi] = "UI";
        return n;
    }();
};

LayerNames& State() {
    return EngineState::Slot<LayerNames>();
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = State().names;
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return IsValid(layer) ? State().names[static_cast<std::size_t>(layer)] : std::string();
}

bool Layers::SetName(int layer, std::string_view name) {
    if (!IsValid(layer)) {
        return false;
    }
    // An empty name yields -1 here, so several layers may be unnamed; a layer may also keep its
    // own name.
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        return false;
    }
    State().names[static_cast<std::size_t>(layer)].assign(name);
    return true;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        // {"Default", "UI"} gives 1 | 32 = 33.
        mask |= MaskOf(NameToLayer(name));
    }
    return mask;
}

}  // namespace engine
