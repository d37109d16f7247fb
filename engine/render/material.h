#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/color.h"

namespace engine {

// A surface look a renderer can share between objects: for now its colour. A material file is
// {"type": "Material", "color": [r, g, b] or [r, g, b, a]}.
struct Material {
    std::string name;  // the asset path it came from
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Null with `error` saying what is wrong.
    static std::shared_ptr<const Material> FromJson(const nlohmann::json& data,
                                                    const std::string& name, std::string& error);
};

}  // namespace engine
