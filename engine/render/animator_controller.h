#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/color.h"

namespace engine {

// An animation controller asset: layers of named states, each state a few simple curves.
//
//   { "layers": [ { "name": "Base", "defaultState": "Idle", "states": [
//       { "name": "Idle" },
//       { "name": "ShapeScale", "length": 0.6, "loop": false,
//         "scale": [[0, 1], [0.3, 1.4], [0.6, 1]],          // [time, factor] or [time, x, y, z]
//         "color": [[0, 1, 1, 1, 1], [0.6, 1, 0.8, 0.2, 1]] } ] } ] }   // [time, r, g, b(, a)]
//
// Curves are linear between keys, held before the first and after the last key. A scale curve
// multiplies the object's local scale as it was when the state began; a colour curve sets the
// colour of the mesh or sprite renderer on the same object.
struct AnimatorState {
    struct ScaleKey {
        float time = 0.0f;
        glm::vec3 scale{1.0f};
    };
    struct ColorKey {
        float time = 0.0f;
        Color color;
    };
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<ScaleKey> scale;
    std::vector<ColorKey> color;

    glm::vec3 ScaleAt(float time) const;
    Color ColorAt(float time) const;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;

    // -1 when the layer has no state of that name.
    int FindState(std::string_view stateName) const;
};

struct AnimatorController {
    std::vector<AnimatorLayer> layers;

    // From the asset's JSON; on a fault returns null and says in `error` where and what.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data,
                                                              std::string& error);
    // Loads an asset once and keeps it for the run; null with `error` when it cannot be read.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath,
                                                          std::string& error);
};

}  // namespace engine
