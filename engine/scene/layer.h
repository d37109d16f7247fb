#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers of scene objects: numbers 0 to 31 with names. Three are named from the start:
// "Default" (0, every new object), "Ignore Raycast" (2, left out of raycasts unless asked for)
// and "UI" (5); a game names more with SetName. A mask has bit N set for layer N.
struct Layers {
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUi = 5;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    // What a raycast sees unless told: everything but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // Names layer 0..31; an empty name unnames it. False (and nothing changes) for an invalid
    // layer or a name another layer has.
    static bool SetName(int layer, std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < kCount ? 1u << static_cast<unsigned>(layer) : 0u;
    }
};

}  // namespace engine
