/*
 * Builds a shared, read-only material from parsed JSON, refusing the whole file at the first
 * unknown key or unreadable colour.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/scene/behaviour_registry.h"

namespace engine {

std::shared_ptr<const Material> Material::FromJson(const nlohmann::json& data,
                                                   const std::string& name, std::string& error) {
    // contains() must come before data["type"]: operator[] on a const JSON object requires the key
    // to exist.
    if (!data.is_object() || !data.contains("type") || data["type"] != "Material") {
        error = "it is not a material file (no \"type\": \"Material\")";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = name;
    for (const auto& [key, value] : data.items()) {
        if (key == "type") {
            continue;
        }
        if (key != "color") {
            error = "unknown key \"" + key + "\"";
            return nullptr;
        }
        // An empty string means the value was read. Without a "color" key the material stays
        // opaque white.
        const std::string why = detail::ReadValue(material->color, value);
        if (!why.empty()) {
            error = "\"color\": " + why;
            return nullptr;
        }
    }
    return material;
}

}  // namespace engine
